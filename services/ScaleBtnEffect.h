#pragma once

#include "platform/Behaviour.h"

namespace cake {

/// Pulses a button: scales it to 1.1 and back, 0.5 s each way, out-elastic, for ever.
class ScaleBtnEffect : public Behaviour {
 public:
  void start() override;
};

}  // namespace cake
