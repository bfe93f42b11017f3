#pragma once

#include "platform/Behaviour.h"

namespace cake {

/// Bobs a hint arrow: from where it stands to 0.2 units lower (at depth 0) and back,
/// 0.5 s each way, out-sine, for ever.
class DownArrowEffect : public Behaviour {
 public:
  void start() override;
};

}  // namespace cake
