#include "stations/cake_making/CakeMaking.h"

#include <array>
#include <span>

#include "flow/CarriedObjects.h"
#include "flow/RunState.h"
#include "flow/SceneNames.h"
#include "flow/Tutorial.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "services/MobAdsNetwork.h"
#include "stations/belts/BeltController.h"
#include "stations/belts/BeltNames.h"
#include "stations/cake_making/CakeMakingNames.h"
#include "stations/cake_making/Drag.h"
#include "stations/cake_making/LayerTable.h"
#include "stations/common/HintArrow.h"
#include "stations/common/MachineSwitch.h"
#include "stations/common/OrderDisplay.h"
#include "stations/common/WorkEffect.h"
#include "stations/common/WorkEffectNames.h"

namespace cake {

namespace {

constexpr Vec3 kMachinesView{0, 0, -10};
constexpr Vec3 kBinView{6.54f, 0, -10};
constexpr std::array<const char*, 1> kBlock{names::kBlock};
constexpr std::array<const char*, 2> kBeltAndBlock{names::kBelt, names::kBlock};

void setActive(World& world, ObjectHandle h, bool on) {
  if (Object* o = world.get(h)) o->setActive(on);
}

void makeRoots(World& world, std::span<const char* const> names) {
  for (const char* name : names)
    if (Object* o = world.find(name)) o->setParent(nullptr);
}

}  // namespace

void CakeMaking::start() {
  World& w = world();
  if (Object* cam = w.mainCamera()) cam->camera->aspect = 1.5f;
  w.input().setMultiTouch(false);
  if (auto* ads = MobAdsNetwork::instance(world())) ads->HideBanner();
  w.time().setTimeScale(1);

  CakeDifferentLayers = 0;
  chosen().CakeTotalNumber = run(world()).order.CakeCount;

  setActive(w, NextBtn, false);
  setActive(w, BinButton, false);
  setActive(w, HintObject, false);
  for (const Property* p : kProperties)
    for (Flag f : p->flags) this->*f = false;
  for_Single_Cake1 = for_Single_Cake2 = for_Single_Cake3 = for_Single_CakeAll = false;
  for_Double_Cake1 = for_Double_Cake2 = for_Double_Cake3 = for_Double_CakeAll = false;
  for_Triple_Cake1 = for_Triple_Cake2 = for_Triple_Cake3 = for_Triple_CakeAll = false;
  CakeShapLayerMatch.clear();

  if (Object* order = w.find(names::kCakeOrder)) {
    order->setParent(nullptr);
    order->setLocalPosition(kOrderInCorner.position);
    order->setLocalScale(kOrderInCorner.scale);
  }

  toolsOff();
  carryWorkPiece(*this, names::kColliderMold, {kMoldStationX, kCarrierY, 0}, kBlock, [this] {
    if (tutorialRunning(world())) {
      downArrow(-2.57f, 1.84f);
      switchMachines(true, false, false);
    } else {
      switchMachines(true, true, true);
      setBeltButtons(world(), false, true);
    }
  });
}

// ---- tool switching ----

void CakeMaking::showPanel(int index) {
  for (size_t i = 0; i < CakeMakingSelection.size(); ++i)
    setActive(world(), CakeMakingSelection[i], int(i) == index);
}

void CakeMaking::closePanelOfLeftStation() {
  // Panel k belongs to the machine over belt station k; a panel opened at another machine
  // (to be refused there) stays until the player chooses.
  int now = run(world()).belts.cakeMaking;
  if (station_ >= 0 && now != station_ && station_ < int(CakeMakingSelection.size()))
    setActive(world(), CakeMakingSelection[size_t(station_)], false);
  station_ = now;
}

void CakeMaking::switchMachines(bool mold, bool color, bool cream) {
  switchMachine(world(), names::kMoldBase, mold);
  switchMachine(world(), names::kColorBase, color);
  switchMachine(world(), names::kCreamBaseChild, cream);
}

void CakeMaking::toolsOff() {
  showPanel(-1);
  switchMachines(false, false, false);
  setBeltButtons(world(), false, false);
}

// The bin waits while a head is pressing, so no press can switch the tools on again behind a
// cake on its way to the dustbin.
void CakeMaking::pressStarted() {
  if (Object* bin = world().get(BinButton); bin && bin->button) bin->button->interactable = false;
}

void CakeMaking::pressEnded() {
  if (Object* bin = world().get(BinButton); bin && bin->button) bin->button->interactable = true;
}

bool CakeMaking::carrierMoving() const {
  return workPieceMoving(world(), names::kColliderMold);
}

// The belt buttons for the station the carrier is at: both at the colour machine, the one way
// on at either end, there after re-centring the carrier when `recentreEnds`. While the carrier
// is still being carried they wait until it stands (update), so no second move starts under
// the first; that move ends centred on the station anyway.
void CakeMaking::openBelt(bool recentreEnds) {
  const int s = run(world()).belts.cakeMaking;
  if (carrierMoving()) {
    beltAfterMove_ = true;
    return;
  }
  if (!recentreEnds || s == 1) {
    beltButtonsAt(world(), s, kLastStation);
    return;
  }
  setBeltButtons(world(), false, false);
  carryWorkPiece(*this, names::kColliderMold,
                 {s == 0 ? kMoldStationX : kCreamStationX, kCarrierY, 0}, kBlock,
                 [this, s] { beltButtonsAt(world(), s, kLastStation); });
}

void CakeMaking::openBeltOnceStanding() {
  if (!beltAfterMove_ || carrierMoving()) return;
  beltAfterMove_ = false;
  beltButtonsAt(world(), run(world()).belts.cakeMaking, kLastStation);
}

void CakeMaking::workEffectAt(Vec3 p) {
  if (Object* at = world().find(names::kTaskParit)) at->setLocalPosition(p);
  playWorkEffect(world());
}

void CakeMaking::setAnimator(const char* machine, bool enabled, const char* trigger) {
  Object* o = world().find(machine);
  if (!o || !o->animator) return;
  o->animator->setEnabled(enabled);
  if (trigger) o->animator->setTrigger(trigger);
}

void CakeMaking::downArrow(float pX, float pY) {
  cake::downArrow(world(), pX, pY);
}

// ---- layers ----

void CakeMaking::Next_CakeLayers() {
  CakeDifferentLayers += 1;
  pressEnded();
  if (chosen().CakeTotalNumber < CakeDifferentLayers) {
    world().log().info("OK Is Done....");
    setBeltButtons(world(), false, false);
    switchMachines(false, false, false);
    return;
  }
  showPanel(2);
  switchMachines(true, true, true);
  openBelt(true);
}

// ---- hand-off, bin, hint, home ----

void CakeMaking::NextButton() {
  startRoutine(handOff());
}

Routine CakeMaking::handOff() {
  co_await Wait{2.5f};
  World& w = world();
  Object* carrier = w.find(names::kColliderMold);
  Object* cam = w.mainCamera();
  if (!carrier || !cam) co_return;
  for (const char* name : kBeltAndBlock)
    if (Object* o = w.find(name)) o->setParent(carrier);
  Tween::moveLocal(*carrier, {kExitX, kCarrierY, 0}, 0.5f);
  Tween::moveLocal(*cam, kBinView, 0.5f).then(*this, [this] {
    World& w = world();
    makeRoots(w, kBeltAndBlock);
    workEffectAt({6.79f, -0.33f, 0});
    if (Object* carrier = w.find(names::kColliderMold)) w.keepAlive(*carrier);
    setActive(w, NextBtn, true);
  });
}

void CakeMaking::NextScene() {
  world().loadScene(scenes::kToppingScene);
}

void CakeMaking::BaskitArea() {
  World& w = world();
  showPanel(-1);
  setActive(w, BinButton, false);
  switchMachine(w, names::kMiniDemand, false);
  switchMachines(false, false, false);
  setBeltButtons(w, false, false);
  if (Object* cam = w.mainCamera()) Tween::moveLocal(*cam, kBinView, 0.5f);
  // A belt move or re-centring still under way would hand the tools back when it ends, and so
  // would a refusal's belt buttons waiting for it.
  if (Object* carrier = w.find(names::kColliderMold)) w.motions().stopAll(*carrier);
  beltAfterMove_ = false;
  carryWorkPiece(*this, names::kColliderMold, {kExitX, kCarrierY, 0}, kBeltAndBlock, [this] {
    downArrow(kExitX, 0.37f);
    if (Object* carrier = world().find(names::kColliderMold)) carrier->add<Drag>();
  });
}

void CakeMaking::Cameraback() {
  World& w = world();
  if (Object* belt = w.find(names::kBelt)) Tween::moveLocal(*belt, {-13.411f, -0.78f, 0}, 0.5f);
  Object* cam = w.mainCamera();
  if (!cam) return;
  Tween::moveLocal(*cam, kMachinesView, 0.5f).delay(1.0f).then(*this, [this] {
    world().loadScene(scenes::kCakeMaking);
  });
}

void CakeMaking::HintOkBtn() {
  World& w = world();
  setActive(w, HintObject, false);
  poseOrderDisplay(w, kOrderInCorner);
  switchMachine(w, names::kMiniDemand, true);
}

void CakeMaking::HomeBtn() {
  goHome(world());
}

}  // namespace cake
