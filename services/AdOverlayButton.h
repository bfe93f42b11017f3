#pragma once

#include "platform/Behaviour.h"

namespace cake {

/// Sits on the simulated network's on-screen advert: its buttons call Close (the close button)
/// and Visit (a tap on the card). Does nothing when the world's network is another one.
class AdOverlayButton : public Behaviour {
 public:
  /// Closes the full-screen advert that is showing.
  void Close();
  /// Follows the advert, as a player tapping it would.
  void Visit();
};

}  // namespace cake
