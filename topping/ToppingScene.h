#pragma once

#include "platform/Behaviour.h"

namespace cake {

/// The topping scene's controller.
class ToppingScene : public Behaviour {
 public:
  static inline int ToppingNumber = 0;
  static inline int CakeTopNumber = 0;
};

}  // namespace cake
