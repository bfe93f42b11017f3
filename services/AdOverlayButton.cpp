/*
 * Passes the advert buttons' calls to the simulated network, which a cast looks up at each call,
 * so another network ignores them.
 */
#include "services/AdOverlayButton.h"

#include "platform/World.h"
#include "services/SimulatedAdNetwork.h"

namespace cake {

namespace {
SimulatedAdNetwork* simulated(World& world) {
  return dynamic_cast<SimulatedAdNetwork*>(&world.ads());
}
}  // namespace

void AdOverlayButton::Close() {
  if (auto* sim = simulated(world())) sim->closeShown();
}

void AdOverlayButton::Visit() {
  if (auto* sim = simulated(world())) sim->clickShown();
}

}  // namespace cake
