#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace cake {

/// The main menu's exit popup: the back key opens it, Yes quits, No closes it.
class ExitPopUp : public Behaviour {
 public:
  ObjectHandle ExitPopBg;          ///< the exit confirmation popup (content)
  ObjectHandle blackTexture;       ///< the dark overlay behind it (content)
  ObjectHandle playOfMainPage;     ///< the play button, hidden while the popup shows (may be unset)
  ObjectHandle PrivacyBtn;         ///< the privacy button, hidden likewise (may be unset)
  ObjectHandle buttonAudioSource;  ///< the sound source the popup's buttons click with
  std::string buttonClickSound;    ///< the click clip; empty: the source's own clip

  /// Opens the popup while the back key is held, once the menu allows it.
  void update() override;
  /// Clicks and quits the application.
  void YesButton();
  /// Clicks and closes the popup, bringing back the main page's buttons.
  void NoButton();

 private:
  void Click();
  void ShowPopup(bool shown);
};

}  // namespace cake
