#pragma once

#include "platform/Behaviour.h"

namespace cake {

/// The level selection scene's controller.
class SelectionScene : public Behaviour {
 public:
  static inline int MyBtnNumber = 0;   ///< the level being played
  static inline float TimerSet = 0;    ///< seconds per customer order
};

}  // namespace cake
