#pragma once

#include "platform/Behaviour.h"

namespace cake {

/// Slides a hint arrow: from where it stands to 2 units right (at depth 0) and back,
/// 0.5 s each way, out-sine, for ever.
class LeftArrowEffect : public Behaviour {
 public:
  void start() override;
};

}  // namespace cake
