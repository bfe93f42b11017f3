/*
 * Turns the object once, then leaves an endless tween to swing it.
 */
#include "services/ButtonEffect.h"

#include "platform/Object.h"
#include "platform/Tween.h"

namespace cake {

void ButtonEffect::start() {
  Object& o = object();
  o.setLocalRotation(o.localRotation() + 5);
  Tween::rotateTo(o, -5, 45).speedBased().ease(Ease::Linear).yoyoForever();
}

}  // namespace cake
