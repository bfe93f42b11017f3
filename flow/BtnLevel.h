#pragma once

#include "platform/Behaviour.h"

namespace cake {

/// One level button: opens itself when the stored "level" reaches unlockMeAt. The driver reads
/// the run's level parameters under this class's name.
class BtnLevel : public Behaviour {
 public:
  int unlockMeAt = 1;  ///< the lowest stored "level" that opens this button

  /// Opens the button (drops its lock image, child 1) or leaves it locked and inert; shows its
  /// "Done" mark once the level is completed and its "Glow" while it is the next to play.
  void start() override;
};

}  // namespace cake
