/*
 * Starts one endless tween from the object's world position; nothing runs per frame.
 */
#include "services/DownArrowEffect.h"

#include "platform/Object.h"
#include "platform/Tween.h"

namespace cake {

void DownArrowEffect::start() {
  Vec3 p = object().position();
  Tween::moveWorld(object(), {p.x, p.y - 0.2f, 0}, 0.5f).ease(Ease::OutSine).yoyoForever();
}

}  // namespace cake
