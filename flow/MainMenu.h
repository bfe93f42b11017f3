#pragma once

#include "platform/Behaviour.h"

namespace cake {

/// The main menu scene's controller: the privacy notice until it is acknowledged, then play.
class MainMenu : public Behaviour {
 public:
  ObjectHandle PrivacyBox;  ///< the privacy notice on the main page (content)

  /// Settles consent and shows the privacy notice, or starts the adverts once it was seen.
  void start() override;
  /// Opens level selection.
  void Play();
  /// Opens the game's store page through the surviving ad facade. The menu's own facade copy
  /// destroys itself on every later visit, so the rate button can't bind to it directly.
  void RateUs();
};

}  // namespace cake
