#include "flow/SelectionScene.h"

#include <algorithm>
#include <limits>

#include "flow/LevelParameters.h"
#include "flow/ProgressKeys.h"
#include "flow/RunState.h"
#include "flow/SceneNames.h"
#include "flow/SceneSettings.h"
#include "flow/SelectionSceneNames.h"
#include "flow/Shown.h"
#include "platform/Bounds.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "services/MobAdsNetwork.h"

namespace cake {

namespace {
constexpr int kLevelButtons = 15;
constexpr float kBarFull = 6.99194f;  // the bar hands over once it is wider than this
constexpr float kBarHeight = 0.5473059f;
}  // namespace

void SelectionScene::start() {
  if (auto* ads = MobAdsNetwork::instance(world())) ads->showBanner();
  applySceneSettings(world());
  isOk = false;
  setShown(world(), Fill, false);
  // Load one now, so it is ready when the loading bar is full.
  if (auto* ads = MobAdsNetwork::instance(world())) ads->LoadInterstitial();
  Prefs& prefs = world().prefs();
  for (const UnlockKey& u : kUnlockKeys)
    if (prefs.getInt(u.key) == 0) prefs.setInt(u.key, u.firstStart);
  while (ListNumber.size() < kLevelButtons) {
    number = world().random().range(0, kLevelButtons);
    if (std::find(ListNumber.begin(), ListNumber.end(), number) == ListNumber.end())
      ListNumber.push_back(number);
  }
  startRoutine(RevealButtons());
}

Routine SelectionScene::RevealButtons() {
  co_await Wait{0.1f};
  for (int index : ListNumber) {
    if (index < 0 || index >= static_cast<int>(LevelBtn.size())) continue;
    if (Object* button = world().get(LevelBtn[static_cast<size_t>(index)]))
      Tween::scaleTo(*button, {1, 1, 1}, 0.5f).ease(Ease::OutElastic);
    co_await Wait{0.01f};
  }
}

void SelectionScene::SelectLevel(int LevelNumber) {
  run(world()).level.MyBtnNumber = LevelNumber;
  for (int index : ListNumber) {
    if (index < 0 || index >= static_cast<int>(LevelBtn.size())) continue;
    if (Object* button = world().get(LevelBtn[static_cast<size_t>(index)]);
        button && button->button)
      button->button->enabled = false;
  }
  isOk = true;
  setShown(world(), Fill, true);
  world().prefs().setInt(keys::kActiveLevel, LevelNumber);
  // Customers served in an earlier level do not count towards this one.
  run(world()).counters.LevelCompleteCounter = 1;
}

void SelectionScene::update() {
  if (!isOk) return;
  // Without a bar there is nothing to wait for.
  Object* bar = world().find(names::kBar);
  float width = std::numeric_limits<float>::infinity();
  if (bar && bar->sprite)
    if (auto size = spriteBaseSize(*bar)) width = size->x;
  if (width <= kBarFull) {
    bar->sprite->size = Vec2{width + world().time().deltaTime(), kBarHeight};
    return;
  }
  HandOver();
}

void SelectionScene::HandOver() {
  if (auto* ads = MobAdsNetwork::instance(world())) ads->ShowInterstitial();
  RunState::Level& level = run(world()).level;
  if (const LevelRow* row = levelRow(level.MyBtnNumber)) {
    setLevelParameters(level, *row);
    storeUnlockCounts(*row, world().prefs());
  }
  world().loadScene(scenes::kCustomerOrder);
}

}  // namespace cake
