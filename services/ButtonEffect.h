#pragma once

#include "platform/Behaviour.h"

namespace cake {

/// Wobbles its object: turned by +5 degrees, then swung to -5 degrees of world rotation
/// and back at 45 degrees per second, for ever.
class ButtonEffect : public Behaviour {
 public:
  void start() override;
};

}  // namespace cake
