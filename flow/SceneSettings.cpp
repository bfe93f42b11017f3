/*
 * Resets aspect, touch mode and time scale together, so a value changed in an earlier scene does
 * not carry over; without a main camera the other two are still set.
 */
#include "flow/SceneSettings.h"

#include "platform/World.h"

namespace cake {

void applySceneSettings(World& world) {
  if (Object* cam = world.mainCamera(); cam && cam->camera) cam->camera->aspect = 1.5f;
  world.input().setMultiTouch(false);
  world.time().setTimeScale(1);
}

}  // namespace cake
