/*
 * Stores the player's consent and privacy answers in the prefs, switches the two panels, and
 * starts, hides or shows the adverts to match.
 */
#include "flow/ConcentAndPolicy.h"

#include "flow/ProgressKeys.h"
#include "flow/RunState.h"
#include "flow/Shown.h"
#include "platform/World.h"
#include "services/MobAdsNetwork.h"

namespace cake {

void ConcentAndPolicy::Accept() {
  Choose(1);
}

void ConcentAndPolicy::Decline() {
  Choose(0);
}

void ConcentAndPolicy::Choose(int consent) {
  // Written before InitializeAds runs, so the answer is already in the prefs when the adverts
  // start.
  world().prefs().setInt(keys::kConsentSet, consent);
  setShown(world(), consentPanel, false);
  if (auto* ads = MobAdsNetwork::instance(world())) ads->InitializeAds();
}

void ConcentAndPolicy::ShowPrivacy() {
  // ExitPopUp::update returns early while this is false; PrivacyOkay sets it back.
  run(world()).menu.ExitIsOk = false;
  if (auto* ads = MobAdsNetwork::instance(world())) ads->HideBanner();
  setShown(world(), privacyPanel, true);
}

void ConcentAndPolicy::PrivacyOkay() {
  world().prefs().setInt(keys::kPrivacy, 1);
  if (auto* ads = MobAdsNetwork::instance(world())) {
    if (ads->isInitialized())
      ads->showBanner();
    else
      ads->InitializeAds();
  }
  setShown(world(), privacyPanel, false);
  run(world()).menu.ExitIsOk = true;
}

void ConcentAndPolicy::ShowConsent() {
  setShown(world(), consentPanel, true);
}

}  // namespace cake
