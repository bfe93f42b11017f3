/*
 * Decides at the menu's start between two states by the stored privacy flag: once it is set, the
 * notice is hidden, exit is allowed and the adverts are initialised; until then the notice is
 * shown and exit is held back. Consent gets its default before that choice, so a value is stored
 * by the time the adverts start.
 */
#include "flow/MainMenu.h"

#include "flow/ProgressKeys.h"
#include "flow/RunState.h"
#include "flow/SceneNames.h"
#include "flow/SceneSettings.h"
#include "flow/Shown.h"
#include "platform/World.h"
#include "services/MobAdsNetwork.h"

namespace cake {

void MainMenu::start() {
  applySceneSettings(world());
  Prefs& prefs = world().prefs();
  // Consent defaults to yes on the first start only: a Decline stays until the player accepts.
  if (!prefs.hasKey(keys::kConsentSet)) prefs.setInt(keys::kConsentSet, 1);
  if (prefs.getInt(keys::kPrivacy) != 0) {
    setShown(world(), PrivacyBox, false);
    run(world()).menu.ExitIsOk = true;
    // The facade survives scene changes, so a return to the menu can find it initialised already.
    if (auto* ads = MobAdsNetwork::instance(world()); ads && !ads->isInitialized())
      ads->InitializeAds();
  } else {
    Object* text = world().get(PrivacyText);
    if (!prefs.kept() && !notKeptText.empty() && text && text->text) text->text->text = notKeptText;
    setShown(world(), PrivacyBox, true);
    run(world()).menu.ExitIsOk = false;
  }
}

void MainMenu::Play() {
  world().loadScene(scenes::kSelectionScene);
}

void MainMenu::RateUs() {
  if (auto* ads = MobAdsNetwork::instance(world())) ads->RateUs();
}

}  // namespace cake
