#pragma once

#include "platform/Behaviour.h"

namespace cake {

/// The cake making scene's controller.
class CakeMaking : public Behaviour {
 public:
  static inline int MoldSpriteNumber = 0;   ///< mould chosen last, from 0
  static inline int ColorSpriteNumber = 0;  ///< colour chosen last
  static inline int CakeTotalNumber = 0;    ///< copy of the order's top layer index
};

}  // namespace cake
