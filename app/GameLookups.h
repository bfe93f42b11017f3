#pragma once

#include <vector>

#include "platform/SceneLoader.h"

namespace cake {

struct Catalogue;

/// The object names each scene's code finds by name, as the content check wants them: the
/// names the scene's own code declares and those of the shared objects and templates it uses;
/// the rows of numbered items have as many names as the catalogue has items.
std::vector<SceneLookups> gameSceneLookups(const Catalogue& catalogue);

}  // namespace cake
