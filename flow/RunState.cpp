/*
 * Fetches the run from the world's own state, so callers holding the same world share one
 * RunState.
 */
#include "flow/RunState.h"

#include "platform/World.h"

namespace cake {

RunState& run(World& world) {
  return world.state<RunState>();
}

}  // namespace cake
