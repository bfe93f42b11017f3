/*
 * Registers the serving station's classes and the level clock under string names, with the fields
 * and operations reached by those names. Ordinary fields point at members of each component, while
 * the clock's state fields point into RunState, so the time belongs to the run and not to one
 * object. registerServingClasses is the entry point and registers the clock first.
 */
#include "stations/serving/ServingClasses.h"

#include "flow/RunState.h"
#include "flow/TimeController.h"
#include "platform/Registry.h"
#include "stations/serving/CoinBtn.h"
#include "stations/serving/CoinParticlesMover.h"
#include "stations/serving/ServingDrag.h"
#include "stations/serving/ServingScene.h"

namespace cake {

namespace {

// The clock lives in flow/, but it is registered here with the station that stops it.
void registerTimeController(Registry& registry) {
  using Clock = RunState::Clock;
  // Two TimeController objects in the same run would share Timer and TimerStop, while the popup
  // fields are each object's own.
  registry.add<TimeController>("TimeController")
      .stateField("Timer", &RunState::clock, &Clock::Timer)
      .stateField("TimerStop", &RunState::clock, &Clock::TimerStop)
      .field("LevelFailBox", &TimeController::LevelFailBox)
      .field("LevelVideoFailBox", &TimeController::LevelVideoFailBox)
      .field("RewardedPopup", &TimeController::RewardedPopup)
      .field("NoInternetPopup", &TimeController::NoInternetPopup)
      .operation("VideoButtonPress", &TimeController::VideoButtonPress)
      .operation("NoButtonPress", &TimeController::NoButtonPress)
      .operation("YesButtonPress", &TimeController::YesButtonPress)
      .operation("OnSuccess", &TimeController::OnSuccess)
      .operation("OnFailed", &TimeController::OnFailed)
      .operation("HideInternetPopup", &TimeController::HideInternetPopup)
      .operation("Replay", &TimeController::Replay)
      .operation("NextVidowLevel", &TimeController::NextVidowLevel)
      .operation("Home", &TimeController::Home);
}

}  // namespace

void registerServingClasses(Registry& registry) {
  registerTimeController(registry);
  // ServingBoxBack and CoinsAdd are also called directly from C++, by ServingDrag and CoinBtn, so
  // a change to either affects both routes.
  registry.add<ServingScene>("ServingScene")
      .field("Characters", &ServingScene::Characters)
      .field("CustomersPositions", &ServingScene::CustomersPositions)
      .field("NextBtn", &ServingScene::NextBtn)
      .field("FinalPopups", &ServingScene::FinalPopups)
      .field("Score", &ServingScene::Score)
      .operation("ServingBoxBack", &ServingScene::ServingBoxBack)
      .operation("CoinsAdd", &ServingScene::CoinsAdd)
      .operation("NextScene", &ServingScene::NextScene)
      .operation("NextLevel", &ServingScene::NextLevel)
      .operation("HomeScene", &ServingScene::HomeScene);
  // Of these three, ServingDrag itself overwrites Pos in awake and offset at each touch down; it
  // only reads screenPoint.
  registry.add<ServingDrag>("ServingDrag")
      .field("screenPoint", &ServingDrag::screenPoint)
      .field("offset", &ServingDrag::offset)
      .field("Pos", &ServingDrag::Pos);
  registry.add<CoinBtn>("CoinBtn");
  // Shows the number of particles, not their contents. The vector is refilled in update, so the
  // number is that of the last frame in which the target and the particle system were both there.
  registry.add<CoinParticlesMover>("CoinParticlesMover")
      .field("Target", &CoinParticlesMover::Target)
      .readOnly("particles",
                [](const CoinParticlesMover& m, const World&) { return Json(m.particles.size()); });
}

}  // namespace cake
