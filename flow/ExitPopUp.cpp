/*
 * Watches the back key and shows the exit popup in exchange for the main page's buttons.
 */
#include "flow/ExitPopUp.h"

#include "flow/RunState.h"
#include "flow/Shown.h"
#include "platform/World.h"

namespace cake {

void ExitPopUp::update() {
  if (!run(world()).menu.ExitIsOk || !world().input().backHeld()) return;
  Object* bg = world().get(ExitPopBg);
  // The key counts as held over many frames; leaving here while the popup is open keeps it from
  // being opened and logged again in each of them.
  if (!bg || bg->activeSelf()) return;
  world().log().info("Exit Button Pressed");
  ShowPopup(true);
}

void ExitPopUp::YesButton() {
  Click();
  world().app().quit();
}

void ExitPopUp::NoButton() {
  Click();
  ShowPopup(false);
}

void ExitPopUp::ShowPopup(bool shown) {
  // Popup and overlay always get the opposite state of the two buttons.
  setShown(world(), ExitPopBg, shown);
  setShown(world(), blackTexture, shown);
  setShown(world(), playOfMainPage, !shown);
  setShown(world(), PrivacyBtn, !shown);
}

void ExitPopUp::Click() {
  Object* source = world().get(buttonAudioSource);
  if (!source || !source->sound) return;
  const std::string& clip = buttonClickSound.empty() ? source->sound->clip : buttonClickSound;
  if (!clip.empty()) world().audio().playOneShot(clip, source->sound->volume);
}

}  // namespace cake
