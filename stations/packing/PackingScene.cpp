/*
 * Runs the packing visit as a chain of unlocks. start closes everything and sends the cake in,
 * cakeArrived opens the box choice, BoxesButton opens the ribbon choice, and update opens the way
 * out once both flags are set. The picks are written to RunState, so they outlast this scene,
 * while NextScene destroys the cake and the belt before it loads the serving scene.
 */
#include "stations/packing/PackingScene.h"

#include "flow/CarriedObjects.h"
#include "flow/OrderImages.h"
#include "flow/RunState.h"
#include "flow/SceneNames.h"
#include "flow/SceneSettings.h"
#include "flow/Shown.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "services/MobAdsNetwork.h"
#include "stations/belts/BeltControllerPacking.h"
#include "stations/belts/BeltNames.h"
#include "stations/common/BoxImages.h"
#include "stations/common/SceneSwitches.h"
#include "stations/common/SharedNames.h"
#include "stations/common/WorkEffect.h"
#include "stations/packing/PackingNames.h"

namespace cake {

namespace {
constexpr Vec3 kCakeStart{-6.357f, -0.6f, 0};
constexpr Vec3 kCakeAtMachine{-1.49f, -0.6f, 0};
constexpr float kEntrySeconds = 1.5f;
}  // namespace

void PackingScene::start() {
  World& w = world();
  applySceneSettings(w);
  if (auto* ads = MobAdsNetwork::instance(world())) ads->HideBanner();

  BtnAll = Btn1 = Btn2 = false;
  setShown(w, Box, false);
  setShown(w, Ribbon, false);
  setShown(w, NextBtn, false);
  if (Object* belt = w.find(names::kBeltControllerPacking))
    if (auto* controller = belt->get<BeltControllerPacking>())
      controller->onPress = [&w, self = handle()] {
        // The callback holds a handle and looks the controller up at each press, so a press after
        // the controller is gone does nothing. A live one closes both choice panels.
        if (auto* scene = static_cast<PackingScene*>(w.get(self))) {
          setShown(w, scene->Box, false);
          setShown(w, scene->Ribbon, false);
        }
      };
  Object* mold = w.find(names::kColliderMold);
  // The start position is local and is set before the cake becomes a root object; unparenting then
  // keeps the world position it has reached.
  if (mold) {
    mold->setLocalPosition(kCakeStart);
    mold->setParent(nullptr);
  }
  for (const char* name :
       {names::kLeftBtn, names::kRightBtn, names::kSelectBoxBtn, names::kSelectRibbonBtn})
    setInteractable(w, name, false);
  if (!mold) {
    cakeArrived();  // no cake to bring in: the station opens at once
    return;
  }
  // The belt becomes a child of the cake so that a single tween moves both, 4.867 units to the
  // right (x from -6.357 to -1.49) in 1.5 s.
  putUnder(w, names::kBelt, mold);
  Tween::moveLocal(*mold, kCakeAtMachine, kEntrySeconds).then(*this, [this] { cakeArrived(); });
}

// Detaches the belt, so that later moves of the cake no longer carry it along. The ribbon button
// stays locked until BoxesButton has recorded a box.
void PackingScene::cakeArrived() {
  putUnder(world(), names::kBelt, nullptr);
  setInteractable(world(), names::kSelectBoxBtn, true);
  setInteractable(world(), names::kSelectRibbonBtn, false);
}

// BtnAll makes this run once per visit: choosing another box or ribbon later does not touch the
// belt buttons again.
void PackingScene::update() {
  if (BtnAll || !Btn1 || !Btn2) return;
  setInteractable(world(), names::kLeftBtn, false);
  setInteractable(world(), names::kRightBtn, true);
  setShown(world(), NextBtn, true);
  BtnAll = true;
}

void PackingScene::BoxShow() {
  setShown(world(), Box, true);
  setShown(world(), Ribbon, false);
}

void PackingScene::RibbonShow() {
  setShown(world(), Box, false);
  setShown(world(), Ribbon, true);
}

// Can be called again: the newest number replaces the recorded one and the picture, and Btn1
// simply stays set. Box 3, for example, loads the picture whose path ends in "PackingBox3".
void PackingScene::BoxesButton(int BoxNumber) {
  run(world()).choices.BoxFinalClr = BoxNumber;
  Btn1 = true;
  playWorkEffect(world());
  setInteractable(world(), names::kSelectRibbonBtn, true);
  if (Object* box = world().find(names::kPackingBox)) setSpriteImage(*box, boxImage(BoxNumber));
}

void PackingScene::RibbonButton(int RibbonNumber) {
  run(world()).choices.RibbonFinalClr = RibbonNumber;
  Btn2 = true;
  playWorkEffect(world());
  if (Object* ribbon = world().find(names::kRibbon))
    setSpriteImage(*ribbon, ribbonImage(RibbonNumber));
}

void PackingScene::NextScene() {
  World& w = world();
  putUnder(w, names::kColliderMold, nullptr);
  putUnder(w, names::kBelt, nullptr);
  destroyNamed(w, {names::kBelt, names::kColliderMold});
  w.loadScene(scenes::kServingScene);
}

void PackingScene::HomeBtn() {
  goHome(world());
}

}  // namespace cake
