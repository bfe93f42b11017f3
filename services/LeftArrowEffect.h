#pragma once

#include "platform/Behaviour.h"

namespace cake {

/// A looping visual effect: starts its motion once, when it starts.
class LeftArrowEffect : public Behaviour {
 public:
  void start() override;
};

}  // namespace cake
