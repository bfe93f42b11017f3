/*
 * Starts one endless tween from the object's world position; nothing runs per frame.
 */
#include "services/LeftArrowEffect.h"

#include "platform/Object.h"
#include "platform/Tween.h"

namespace cake {

void LeftArrowEffect::start() {
  Vec3 p = object().position();
  Tween::moveWorld(object(), {p.x + 2, p.y, 0}, 0.5f).ease(Ease::OutSine).yoyoForever();
}

}  // namespace cake
