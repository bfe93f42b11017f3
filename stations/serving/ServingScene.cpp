/*
 * Runs one customer's delivery as a chain in which each stage sets up the next. start() brings the
 * box in and makes it draggable on arrival, ServingBoxBack() shrinks it and readies the coins, and
 * CoinsAdd() pays and starts NextBtnShow(), which picks the outcome. The run state supplies the
 * order, the box choices, the clock and the customer count, while the coin total lives in the
 * preferences.
 */
#include "stations/serving/ServingScene.h"

#include <array>
#include <limits>
#include <string>

#include "flow/CarriedObjects.h"
#include "flow/CustomerSpots.h"
#include "flow/OrderImages.h"
#include "flow/ProgressKeys.h"
#include "flow/RunState.h"
#include "flow/SceneNames.h"
#include "flow/SceneSettings.h"
#include "flow/Shown.h"
#include "flow/TimeController.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "services/MobAdsNetwork.h"
#include "stations/common/BoxImages.h"
#include "stations/common/HintArrow.h"
#include "stations/common/SharedNames.h"
#include "stations/serving/CoinBtn.h"
#include "stations/serving/ServingDrag.h"
#include "stations/serving/ServingNames.h"

namespace cake {

namespace {

constexpr Vec3 kBoxArrival{-1.75f, -0.12f, 0};
constexpr float kArrivalSeconds = 1.0f;
constexpr float kBounce = 0.5f;  // amplitude and period of the arrival's bounce
constexpr float kShrinkDelay = 0.1f;
constexpr float kShrinkSeconds = 0.5f;
constexpr float kOutcomeWait = 2.0f;
constexpr int kCoinsPerCustomer = 5;
constexpr float kServedInTime = 1.0f;  // seconds that must be left on the clock

constexpr Vec2 kArrowAtBox{-1.69f, 0.89f};
constexpr Vec2 kArrowAtCoins{1.3f, 0.81f};

void setTint(Object* obj, float alpha) {
  if (obj && obj->sprite) obj->sprite->tint = Color{1, 1, 1, alpha};
}

// A stored total near the top of the int range stops there instead of wrapping.
int addCoins(int total, int coins) {
  // Comparing with max - coins avoids the overflow that total + coins could cause. With a 32-bit
  // int and 5 coins the limit is 2147483642: that total still gives exactly 2147483647, and a
  // larger one gives 2147483647 too. This holds for coins of zero or more.
  return total > std::numeric_limits<int>::max() - coins ? std::numeric_limits<int>::max()
                                                         : total + coins;
}

// The failure box of the clock carried into this scene, if it came along.
ObjectHandle levelFailBox(World& world) {
  Object* canvas = world.find(names::kTimerCanvas);
  TimeController* clock = canvas ? canvas->get<TimeController>() : nullptr;
  return clock ? clock->LevelFailBox : ObjectHandle{};
}

}  // namespace

void ServingScene::start() {
  World& w = world();
  if (auto* ads = MobAdsNetwork::instance(world())) ads->HideBanner();
  applySceneSettings(w);
  showScore();
  setShown(w, NextBtn, false);
  setShown(w, FinalPopups, false);
  // The coins are made transparent here; ServingBoxBack() makes them opaque and adds their
  // CoinBtn.
  setTint(w.find(names::kCoins), 0);

  // The customer stands where they walked to when they ordered.
  const RunState& r = run(w);
  int customer = r.order.CustomersNumber;
  // Without a known spot CustomersPositions keeps its earlier value, and the customer is still
  // placed there.
  if (auto spot = customerSpot(customer)) CustomersPositions = *spot;
  Object* box = w.find(names::kPackingBox);
  if (box) setSpriteImage(*box, boxImage(r.choices.BoxFinalClr));
  if (Object* ribbon = w.find(names::kRibbon))
    setSpriteImage(*ribbon, ribbonImage(r.choices.RibbonFinalClr));
  if (customer >= 0 && customer < static_cast<int>(Characters.size()))
    if (Object* c = w.get(Characters[static_cast<size_t>(customer)]))
      c->setLocalPosition(CustomersPositions);

  if (!box) return;
  Tween::moveLocal(*box, kBoxArrival, kArrivalSeconds)
      .ease(Ease::OutBounce, kBounce, kBounce)
      .then(*this, [this] {
        downArrow(kArrowAtBox.x, kArrowAtBox.y);
        // The box is looked up again, since it may have gone during the second the arrival takes.
        if (Object* arrived = world().find(names::kPackingBox)) arrived->add<ServingDrag>();
      });
}

void ServingScene::downArrow(float pX, float pY) {
  // The cake:: prefix is needed: a plain downArrow here would find this member, which takes no
  // world.
  cake::downArrow(world(), pX, pY);
}

void ServingScene::ServingBoxBack() {
  run(world()).clock.TimerStop = false;
  Object* box = world().find(names::kPackingBox);
  if (!box) return;
  // The shrink ends 0.6 s after the call (0.1 s delay plus 0.5 s), and only then do the coins
  // appear.
  Tween::scaleTo(*box, {0, 0, 0}, kShrinkSeconds).delay(kShrinkDelay).then(*this, [this] {
    Object* coins = world().find(names::kCoins);
    setTint(coins, 1);
    downArrow(kArrowAtCoins.x, kArrowAtCoins.y);
    if (coins) coins->add<CoinBtn>();
  });
}

void ServingScene::CoinsAdd() {
  World& w = world();
  if (Object* burst = w.find(names::kCoinParticles); burst && burst->particles)
    burst->particles->play();
  // The new total must be stored before showScore(), which reads it back from the preferences.
  w.prefs().setInt(keys::kCoin, addCoins(w.prefs().getInt(keys::kCoin), kCoinsPerCustomer));
  showScore();
  startRoutine(NextBtnShow());
}

Routine ServingScene::NextBtnShow() {
  co_await Wait{kOutcomeWait};
  World& w = world();
  RunState& r = run(w);
  RunState::Counters& counters = r.counters;
  // The count goes up before the test. With TotleCustomer at 3 and a count starting at 1, three
  // customers make it 2, 3 and 4, and only 4 passes the test.
  counters.LevelCompleteCounter += 1;
  // The clock is read after the 2 s wait: 1.0 left counts as in time, 0.9 does not.
  bool inTime = r.clock.Timer >= kServedInTime;
  ObjectHandle failBox = levelFailBox(w);
  if (counters.LevelCompleteCounter > r.level.TotleCustomer) {
    setShown(w, NextBtn, false);
    if (inTime) {
      w.log().info("Level Complete");
      TimeController::openNextLevel(w);
      counters.LevelCompleteCounter = 1;
      setShown(w, FinalPopups, true);
    } else {
      setShown(w, FinalPopups, false);
      setShown(w, failBox, true);
    }
  } else {
    setShown(w, NextBtn, inTime);
    setShown(w, failBox, !inTime);
  }
}

void ServingScene::NextScene() {
  leaveTo(scenes::kCustomerOrder);
}

void ServingScene::NextLevel() {
  leaveTo(scenes::kSelectionScene);
}

void ServingScene::HomeScene() {
  goHome(world());
}

void ServingScene::showScore() {
  if (Object* score = world().get(Score); score && score->text)
    score->text->text = std::to_string(world().prefs().getInt(keys::kCoin));
}

void ServingScene::leaveTo(const char* scene) {
  // The next customer gets a fresh clock.
  if (Object* canvas = world().find(names::kTimerCanvas)) {
    canvas->setParent(nullptr);
    world().destroy(*canvas);
  }
  world().loadScene(scene);
}

}  // namespace cake
