#pragma once

namespace cake {

class World;

/// Whether the first-cake tutorial still runs: the store's "Demo" stays 0 until the first
/// cake is made.
bool tutorialRunning(World& world);
/// Ends the tutorial for good (the first cake was made); a later call changes nothing.
void endTutorial(World& world);

}  // namespace cake
