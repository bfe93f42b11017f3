#pragma once

#include "platform/Behaviour.h"

namespace cake {

/// The level clock on the carried-over "TimerCanvas".
class TimeController : public Behaviour {
 public:
  static inline float Timer = 0;         ///< seconds left for the current order
  static inline bool TimerStop = false;  ///< true while the clock runs
};

}  // namespace cake
