#pragma once

#include <string>

namespace cake {

class World;

/// Names, from "pause": {"overlay"} in content/settings.json, the canvas that waits for a tap
/// when the game comes back from the background; a missing name means the game goes on at once.
void installResumeOverlay(World& world);

}  // namespace cake
