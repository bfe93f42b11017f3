#pragma once

#include "platform/Behaviour.h"

namespace cake {

/// A conveyor belt's controller.
class BeltControllerPacking : public Behaviour {
 public:
  static inline int counterF = 0;  ///< station the work piece stands at or moves to
};

}  // namespace cake
