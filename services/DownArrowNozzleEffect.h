#pragma once

#include "platform/Behaviour.h"

namespace cake {

/// Bobs the topping indicator under the "Nozzle": to the nozzle's local x and 0.2 units
/// below its own local y (at depth 0) and back, 0.5 s each way, out-sine, for ever.
class DownArrowNozzleEffect : public Behaviour {
 public:
  void start() override;
};

}  // namespace cake
