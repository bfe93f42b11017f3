#pragma once

#include "platform/Behaviour.h"

namespace cake {

/// One level button: opens itself when the stored "level" reaches unlockMeAt. The class also
/// owns the level parameters written by level selection.
class BtnLevel : public Behaviour {
 public:
  static inline int TotleCustomer = 0;   ///< customers to serve in the level
  static inline int TotalCakeLayer = 0;  ///< index of the top cake layer (layers - 1)
  static inline int LayerCounters = 0;   ///< cake layers in each order

  int unlockMeAt = 1;  ///< the lowest stored "level" that opens this button

  /// Opens the button (drops its lock image, child 1) or leaves it locked and inert; shows its
  /// "Done" mark once the level is completed and its "Glow" while it is the next to play.
  void start() override;
};

}  // namespace cake
