/*
 * Counts down an armed wait that doubles with each failure: 1, 2, 4 up to 32, then 60 s.
 */
#include "services/RetryBackoff.h"

#include <algorithm>

namespace cake {

void RetryBackoff::failed() {
  left_ = delay_;
  armed_ = true;
  delay_ = std::min(delay_ * 2, kMaxDelay);
}

bool RetryBackoff::due(float realDt) {
  if (!armed_) return false;
  left_ -= realDt;
  if (left_ > 0) return false;
  armed_ = false;
  return true;
}

}  // namespace cake
