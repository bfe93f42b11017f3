#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace cake {

/// The main menu scene's controller: the privacy notice until it is acknowledged, then play.
class MainMenu : public Behaviour {
 public:
  ObjectHandle PrivacyBox;   ///< the privacy notice on the main page (content)
  ObjectHandle PrivacyText;  ///< the notice's text, which says where progress stays (content)
  std::string notKeptText;   ///< the notice's text when the store keeps nothing (content)

  /// Settles consent and shows the privacy notice (never saying progress stays when the store
  /// keeps nothing), or starts the adverts once it was seen.
  void start() override;
  /// Opens level selection.
  void Play();
  /// Opens the game's store page through the surviving ad facade. The menu's own facade copy
  /// destroys itself on every later visit, so the rate button can't bind to it directly.
  void RateUs();
};

}  // namespace cake
