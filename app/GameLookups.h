#pragma once

#include <vector>

#include "platform/SceneLoader.h"

namespace cake {

/// The object names each scene's code finds by name, as the content check wants them: the
/// names the scene's own code declares and those of the shared objects and templates it uses.
std::vector<SceneLookups> gameSceneLookups();

}  // namespace cake
