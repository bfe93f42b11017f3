/*
 * Runs a countdown whose state lives in the shared run state, so other code can start it by
 * setting TimerStop. Each update takes off the frame's time until less than one second is left;
 * then a failure box appears and game time is frozen. The box's buttons lead out through a scene
 * load, after carried objects are dropped and both boxes hidden. A rewarded video also opens the
 * next level first.
 */
#include "flow/TimeController.h"

#include <cmath>
#include <cstdio>

#include "flow/CarriedObjects.h"
#include "flow/LevelTable.h"
#include "flow/ProgressKeys.h"
#include "flow/RunState.h"
#include "flow/SceneNames.h"
#include "flow/Shown.h"
#include "flow/TimerCanvasNames.h"
#include "platform/World.h"
#include "services/MobAdsNetwork.h"

namespace cake {

namespace {

constexpr int kVideoEvery = 2;         // every second time-out offers the video
constexpr float kLongestShown = 1e6f;  // keeps an absurd clock value inside an int

}  // namespace

std::string TimeController::clockText(float seconds) {
  // Written as a negated test so that NaN also gives "00:00".
  if (!(seconds >= 0)) return "00:00";
  float s = std::fmin(seconds, kLongestShown);
  int minutes = static_cast<int>(std::floor(s / 60));
  // Rounds down: 125.7 seconds gives 2 minutes and 5 seconds, "02:05".
  int rest = static_cast<int>(std::floor(std::fmod(s, 60.0f)));
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, rest);
  return text;
}

void TimeController::openNextLevel(World& world) {
  int stored = world.prefs().getInt(keys::kLevel, 0);
  int playing = run(world).level.MyBtnNumber;
  // "level" stops at the last level's number.
  if (playing >= stored && stored < levelTable(world).count())
    world.prefs().setInt(keys::kLevel, playing + 1);
}

void TimeController::start() {
  RunState& r = run(world());
  r.clock.Timer = r.level.TimerSet;
  // Despite its name, TimerStop true means the clock runs; false holds it until other code sets
  // it.
  r.clock.TimerStop = false;
  setShown(world(), LevelFailBox, false);
  setShown(world(), LevelVideoFailBox, false);
}

void TimeController::update() {
  RunState::Clock& clock = run(world()).clock;
  if (!clock.TimerStop) return;
  clock.Timer -= world().time().deltaTime();
  if (Object* time = world().find(names::kTime); time && time->text)
    time->text->text = clockText(clock.Timer);
  // Below 1 the text already reads "00:00", so the box comes up as the display reaches zero.
  if (clock.Timer < 1) timeOut();
}

void TimeController::timeOut() {
  RunState::Counters& counters = run(world()).counters;
  counters.FailLevelNumber += 1;
  // The first time-out makes the count 1 and shows the plain box; the second makes it 2, shows the
  // video box and starts again from 0.
  if (counters.FailLevelNumber >= kVideoEvery) {
    world().log().info(" VideoBtn Show ");
    counters.FailLevelNumber = 0;
    setShown(world(), LevelVideoFailBox, true);
  } else {
    setShown(world(), LevelFailBox, true);
  }
  world().time().setTimeScale(0);
  // The work scenes move the camera; the box is laid out for the home frame.
  if (Object* camera = world().mainCamera()) camera->setPosition({0, 0, -10});
  // Timer is still below 1 here, so without this the next update would time out again and count
  // another failure.
  run(world()).clock.TimerStop = false;
}

void TimeController::VideoButtonPress() {
  setShown(world(), RewardedPopup, true);
}

void TimeController::NoButtonPress() {
  setShown(world(), RewardedPopup, false);
}

void TimeController::YesButtonPress() {
  MobAdsNetwork* ads = MobAdsNetwork::instance(world());
  if (!ads) {
    OnFailed();  // no facade, no video
    return;
  }
  // The video may end after this canvas is gone: the facade then runs neither action.
  ads->ShowRewardedAd(
      *this, [this] { OnSuccess(); }, [this] { OnFailed(); });
}

void TimeController::OnSuccess() {
  // Runs before the scene load, like the other ways out, so the failed order's objects are not
  // carried along.
  failureCleanUp();
  openNextLevel(world());
  world().loadScene(scenes::kSelectionScene);
}

void TimeController::OnFailed() {
  setShown(world(), NoInternetPopup, true);
  startRoutine(hideInternetPopupSoon());
}

Routine TimeController::hideInternetPopupSoon() {
  // Real seconds: the failure box keeps the game paused.
  co_await Wait{1.0f, true};
  HideInternetPopup();
}

void TimeController::HideInternetPopup() {
  setShown(world(), NoInternetPopup, false);
}

void TimeController::Replay() {
  leaveTo(scenes::kCustomerOrder);
}

void TimeController::NextVidowLevel() {
  leaveTo(scenes::kCustomerOrder);
}

void TimeController::Home() {
  leaveTo(scenes::kMainMenu);
}

void TimeController::leaveTo(const char* scene) {
  failureCleanUp();
  world().loadScene(scene);
}

void TimeController::failureCleanUp() {
  World& w = world();
  dropCarriedObjects(w);
  setShown(w, LevelFailBox, false);
  setShown(w, LevelVideoFailBox, false);
}

}  // namespace cake
