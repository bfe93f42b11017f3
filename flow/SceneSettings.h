#pragma once

namespace cake {

class World;

/// Puts back what every scene expects at its start: the main camera's aspect 1.5, one
/// finger only, and game time running at normal speed.
void applySceneSettings(World& world);

}  // namespace cake
