/*
 * Starts one endless tween on the behaviour's own object, with no work per frame here.
 */
#include "services/ScaleBtnEffect.h"

#include "platform/Object.h"
#include "platform/Tween.h"

namespace cake {

void ScaleBtnEffect::start() {
  Tween::scaleTo(object(), {1.1f, 1.1f, 1.1f}, 0.5f)
      .ease(Ease::OutElastic, 0.25f, 0.25f)
      .yoyoForever();
}

}  // namespace cake
