#include "stations/packing/PackingScene.h"

#include "flow/OrderImages.h"
#include "flow/RunState.h"
#include "flow/SceneSettings.h"
#include "flow/Shown.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "services/MobAdsNetwork.h"
#include "stations/belts/BeltControllerPacking.h"
#include "stations/common/SceneSwitches.h"
#include "stations/common/WorkEffect.h"

namespace cake {

namespace {
constexpr Vec3 kCakeStart{-6.357f, -0.6f, 0};
constexpr Vec3 kCakeAtMachine{-1.49f, -0.6f, 0};
constexpr float kEntrySeconds = 1.5f;
}  // namespace

std::string PackingScene::boxImage(int box) {
  return "PackingScene/Boxing Machine/Boxes/PackingBox" + std::to_string(box);
}

std::string PackingScene::ribbonImage(int ribbon) {
  return "PackingScene/Boxing Machine/Ribbons/Ribbon" + std::to_string(ribbon);
}

void PackingScene::start() {
  World& w = world();
  applySceneSettings(w);
  if (auto* ads = MobAdsNetwork::instance(world())) ads->HideBanner();

  BtnAll = Btn1 = Btn2 = false;
  setShown(w, Box, false);
  setShown(w, Ribbon, false);
  setShown(w, NextBtn, false);
  if (Object* belt = w.find("BeltControllerPacking"))
    if (auto* controller = belt->get<BeltControllerPacking>())
      controller->onPress = [&w, self = handle()] {
        if (auto* scene = static_cast<PackingScene*>(w.get(self))) {
          setShown(w, scene->Box, false);
          setShown(w, scene->Ribbon, false);
        }
      };
  Object* mold = w.find("ColliderMold");
  if (mold) {
    mold->setLocalPosition(kCakeStart);
    mold->setParent(nullptr);
  }
  for (const char* name : {"LeftBtn", "RightBtn", "SelectBoxBtn", "SelectRibbonBtn"})
    setInteractable(w, name, false);
  if (!mold) {
    cakeArrived();  // no cake to bring in: the station opens at once
    return;
  }
  putUnder(w, "belt", mold);
  Tween::moveLocal(*mold, kCakeAtMachine, kEntrySeconds).then(*this, [this] { cakeArrived(); });
}

void PackingScene::cakeArrived() {
  putUnder(world(), "belt", nullptr);
  setInteractable(world(), "SelectBoxBtn", true);
  setInteractable(world(), "SelectRibbonBtn", false);
}

void PackingScene::update() {
  if (BtnAll || !Btn1 || !Btn2) return;
  setInteractable(world(), "LeftBtn", false);
  setInteractable(world(), "RightBtn", true);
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

void PackingScene::BoxesButton(int BoxNumber) {
  run(world()).choices.BoxFinalClr = BoxNumber;
  Btn1 = true;
  playWorkEffect(world());
  setInteractable(world(), "SelectRibbonBtn", true);
  if (Object* box = world().find("PackingBox")) setSpriteImage(*box, boxImage(BoxNumber));
}

void PackingScene::RibbonButton(int RibbonNumber) {
  run(world()).choices.RibbonFinalClr = RibbonNumber;
  Btn2 = true;
  playWorkEffect(world());
  if (Object* ribbon = world().find("Ribbon")) setSpriteImage(*ribbon, ribbonImage(RibbonNumber));
}

void PackingScene::leave(std::initializer_list<const char*> removed, const char* scene) {
  World& w = world();
  putUnder(w, "ColliderMold", nullptr);
  putUnder(w, "belt", nullptr);
  destroyNamed(w, removed);
  w.loadScene(scene);
}

void PackingScene::NextScene() {
  leave({"belt", "ColliderMold"}, "ServingScene");
}

void PackingScene::HomeBtn() {
  leave({"belt", "TimerCanvas", "ColliderMold"}, "MainMenu");
}

}  // namespace cake
