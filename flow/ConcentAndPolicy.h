#pragma once

#include "platform/Behaviour.h"

namespace cake {

/// The privacy notice and the advertising consent panel of the main menu.
class ConcentAndPolicy : public Behaviour {
 public:
  ObjectHandle consentPanel;  ///< asks for advertising consent (content)
  ObjectHandle privacyPanel;  ///< the privacy notice (content)

  /// The player agrees to personalised adverts; the adverts start.
  void Accept();
  /// The player declines personalised adverts; the adverts start without them.
  void Decline();
  /// Opens the privacy notice; the back key waits until it is acknowledged.
  void ShowPrivacy();
  /// The privacy notice was acknowledged: remembered, adverts on, back key live.
  void PrivacyOkay();
  /// Opens the consent panel, so the choice can be made or changed.
  void ShowConsent();

 private:
  void Choose(int consent);
};

}  // namespace cake
