/*
 * Starts one endless local-space tween towards the nozzle's x, read once at the start; without a
 * nozzle the object stays still.
 */
#include "services/DownArrowNozzleEffect.h"

#include "platform/Tween.h"
#include "platform/World.h"
#include "services/ServicesNames.h"

namespace cake {

void DownArrowNozzleEffect::start() {
  Object* nozzle = world().find(names::kNozzle);
  if (!nozzle) return;
  Vec3 to{nozzle->localPosition().x, object().localPosition().y - 0.2f, 0};
  Tween::moveLocal(object(), to, 0.5f).ease(Ease::OutSine).yoyoForever();
}

}  // namespace cake
