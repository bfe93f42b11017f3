#pragma once

#include "platform/Behaviour.h"

namespace cake {

/// The main menu scene's controller.
class MainMenu : public Behaviour {
 public:
  static inline bool ExitIsOk = false;  ///< the back key may open the exit popup
};

}  // namespace cake
