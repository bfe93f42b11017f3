#pragma once

#include "platform/Behaviour.h"

namespace cake {

/// The packing scene's controller.
class PackingScene : public Behaviour {
 public:
  static inline int BoxFinalClr = 0;
  static inline int RibbonFinalClr = 0;
};

}  // namespace cake
