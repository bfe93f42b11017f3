/*
 * Pauses sound while the app is away and, on return, keeps reporting a hold under an overlay until
 * input is lifted; with no overlay found, sound resumes at once.
 */
#include "platform/ResumeHold.h"

#include "platform/Object.h"
#include "platform/World.h"

namespace cake {

namespace {

void pauseSound(World& world, bool paused) {
  if (AudioBackend* audio = world.audio().backend()) audio->setPaused(paused);
}

}  // namespace

bool ResumeHold::holds(World& world) {
  bool away = world.app().backgrounded();
  // takeWentAway() stands first so that short-circuiting cannot skip it.
  if (world.app().takeWentAway() || away) {
    if (!wasAway_) pauseSound(world, true);
    wasAway_ = true;
  }
  if (away) return true;
  if (wasAway_) {
    wasAway_ = false;
    Object* overlay = overlay_.empty() ? nullptr : world.find(overlay_);
    if (overlay) {
      overlay->setActive(true);
      waiting_ = true;
    } else {
      pauseSound(world, false);
    }
  }
  return waiting_;
}

void ResumeHold::afterInput(World& world) {
  if (!waiting_ || !world.input().liftedThisFrame()) return;
  waiting_ = false;
  // The hold has already ended, even if the overlay is gone.
  if (Object* overlay = world.find(overlay_)) overlay->setActive(false);
  pauseSound(world, false);
}

}  // namespace cake
