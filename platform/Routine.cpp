#include "platform/Routine.h"

namespace cake {

bool Routine::tick(float gameDt, float realDt) {
  if (done()) return false;
  auto& p = h_.promise();
  float step = p.realTime ? realDt : gameDt;
  p.waitLeft -= step;
  // Paused time (step 0) never ends a wait, not even a wait of 0 seconds.
  if (p.waitLeft <= 0 && step > 0) h_.resume();
  return !done();
}

}  // namespace cake
