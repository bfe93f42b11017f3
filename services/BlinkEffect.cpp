/*
 * Runs one endless coroutine that switches the sprite's alpha between 0 and 1 and draws a new
 * random wait before each switch.
 */
#include "services/BlinkEffect.h"

#include "platform/World.h"

namespace cake {

void BlinkEffect::start() {
  startRoutine(Blink());
}

Routine BlinkEffect::Blink() {
  for (;;) {
    show(0);
    time = world().random().range(0.f, 1.f);
    co_await Wait{time};
    show(1);
    time = world().random().range(0.f, 1.f);
    co_await Wait{time};
  }
}

void BlinkEffect::show(float alpha) {
  if (object().sprite) object().sprite->tint = {1, 1, 1, alpha};
}

}  // namespace cake
