#pragma once

#include <optional>

#include "platform/SceneLoader.h"

namespace cake {

class World;

/// The content check of the item catalogue: the file reads (every kind, key and type), and every
/// item has each of its pictures, in every shape where it has one a shape. The first error names
/// catalogue.json, the item and the key.
std::optional<ContentError> checkCatalogue(World& world);

}  // namespace cake
