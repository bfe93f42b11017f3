/*
 * Keeps the tutorial's state in one stored number; a missing value counts as 0, still running.
 */
#include "flow/Tutorial.h"

#include "flow/ProgressKeys.h"
#include "platform/World.h"

namespace cake {

bool tutorialRunning(World& world) {
  return world.prefs().getInt(keys::kDemo, 0) == 0;
}

void endTutorial(World& world) {
  if (tutorialRunning(world)) world.prefs().setInt(keys::kDemo, 1);
}

}  // namespace cake
