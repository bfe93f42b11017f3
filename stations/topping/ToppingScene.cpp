/*
 * Turns button presses into decorations on the carried cake. A choice goes into the run's choices
 * and a match list, a copy of a template flies to the cake, and the landing callback destroys the
 * copy and redraws a lasting slot from the run's choices. Toppings go through Toping_Button(),
 * flyTopping() and ToppingShow(); centre toppings through HandleBtn(), CakeTopDecorationButton()
 * and the two TopToppingShow() methods. start() makes the slots, and update() derives the Next
 * button's state from the match flags and the pieces in the air.
 */
#include "stations/topping/ToppingScene.h"

#include <algorithm>
#include <array>

#include "flow/CarriedObjects.h"
#include "flow/Catalogue.h"
#include "flow/OrderImages.h"
#include "flow/ProgressKeys.h"
#include "flow/RunState.h"
#include "flow/SceneNames.h"
#include "flow/SceneSettings.h"
#include "flow/Shown.h"
#include "flow/StoredCounts.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "services/ButtonEffect.h"
#include "services/MobAdsNetwork.h"
#include "stations/belts/BeltControllerTopping.h"
#include "stations/belts/BeltNames.h"
#include "stations/common/CakeChoices.h"
#include "stations/common/MachineSwitch.h"
#include "stations/common/OrderDisplay.h"
#include "stations/common/SceneSwitches.h"
#include "stations/common/SharedNames.h"
#include "stations/common/WorkEffect.h"
#include "stations/common/WorkEffectNames.h"
#include "stations/topping/ToppingNames.h"

namespace cake {

namespace {

constexpr Vec3 kCakeStart{-6.357f, -0.6f, 0};
constexpr Vec3 kCentrePieceOut{1.64f, 1.21f, 0};
constexpr float kEntrySeconds = 1.0f;
constexpr float kFlightSeconds = 0.5f;

// Local heights of the topping slot and the centre slot, by top layer index.
struct SlotHeights {
  float topping, centre;
};
// The run's CakeTotalNumber is the index: 1 puts the topping at 0.609 and the centre at 0.57 in
// the cake's space. makeSlots() accepts only 0 to 2.
constexpr std::array<SlotHeights, 3> kSlots{{{0.26f, 0.158f}, {0.609f, 0.57f}, {0.978f, 0.908f}}};

// Entry 0 of a match list, replaced or appended.
void remember(std::vector<int>& match, int choice) {
  if (match.empty())
    match.push_back(choice);
  else
    match[0] = choice;
}

// Only the first entries count, and an empty list on either side is no match: {3} against {3, 1}
// is true, {} against {} is false.
bool matchesOrder(const std::vector<int>& match, const std::vector<int>& order) {
  return !match.empty() && !order.empty() && match[0] == order[0];
}

// The covers of the unlocked choices go; an edited unlock count stops at the last cover.
void removeCovers(World& world, const NumberedNames& covers, int unlocked) {
  // With covers 1 to 5, an unlock count of 3 removes 1, 2 and 3, and 0 removes none. Covers
  // already gone are skipped, so this can run again on a later pull of the handle.
  for (int n = covers.first; n <= std::min(unlocked, covers.last); ++n)
    if (Object* cover = world.find(covers(n))) world.destroy(*cover);
}

// Topping t drawn for the cake's mould.
std::string toppingPicture(World& world, int t) {
  return toppingImage(shapeOfMold(run(world).choices.MoldSpriteNumber), t);
}

void setAlpha(Object* o, float alpha) {
  if (o && o->sprite) o->sprite->tint = {1, 1, 1, alpha};
}

}  // namespace

Object* ToppingScene::cake() const {
  return world().find(names::kColliderMold);
}

// The cake joins the stand before the stand moves, so it rides in with it. The match flags and
// match lists are reset together because the flags are worked out from the lists.
void ToppingScene::start() {
  World& w = world();
  if (auto* ads = MobAdsNetwork::instance(world())) ads->HideBanner();
  applySceneSettings(w);

  ToppingAlrt = true;
  setShown(w, NextBtn, false);
  setShown(w, ControllerBtn, true);
  setShown(w, HintObject, false);
  ToppingAll = Topping1 = Topping2 = false;
  removeCovers(w, names::toppingCovers(catalogue(w)), unlockCount(w.prefs(), keys::kToppingLock));
  setShown(w, UiPanal, true);
  CakeTopMatch.clear();
  CakeTopCenterMatch.clear();
  setShown(w, Grid, false);
  if (Object* hint = w.find(names::toppingHints(catalogue(w))(run(w).order.CakeTopping)))
    hint->add<ButtonEffect>();
  setShown(w, ToppingTop, false);
  putCakeOnStand();
  makeSlots();
  bringStandIn();
}

void ToppingScene::putCakeOnStand() {
  Object* mold = cake();
  if (!mold) return;
  // Set before the parent changes, so kCakeStart is measured in the space of the cake's earlier
  // parent, not of the stand.
  mold->setLocalPosition(kCakeStart);
  mold->setParent(nullptr);
  mold->setParent(world().find(names::kPositioningOfCake));
  // The detectors' rays must meet the stand, not the cake.
  mold->collider.reset();
}

void ToppingScene::makeSlots() {
  World& w = world();
  int top = run(w).choices.CakeTotalNumber;
  Object* mold = cake();
  Object* toppingTemplate = w.get(Topping);
  Object* centreTemplate = w.get(CakeTopSprite);
  // If one check fails neither slot is made; the methods that look for the slots cope with their
  // absence.
  if (top < 0 || top >= int(kSlots.size()) || !mold || !toppingTemplate || !centreTemplate) return;
  Vec3 at = mold->position();

  Object& slot = w.clone(*toppingTemplate, at, 0);
  slot.setName(names::kMainTopping);
  setSpriteImage(slot, toppingPicture(w, run(w).choices.ColorSpriteNumber));
  slot.setParent(mold);
  // The flying topping uses 13 and the centre 15, so the three pieces keep a fixed stacking
  // sequence.
  if (slot.sprite) slot.sprite->order = 12;
  slot.setLocalPosition({0, kSlots[top].topping, 0});

  Object& centre = w.clone(*centreTemplate, at, 0);
  centre.setName(names::kMainTop);
  centre.setParent(mold);
  if (centre.sprite) centre.sprite->order = 15;
  centre.setLocalPosition({0, kSlots[top].centre, 0});
  // Scale 0 keeps the centre out of sight until TopToppingShow() sets it to 1.
  centre.setLocalScale(0);
}

void ToppingScene::bringStandIn() {
  World& w = world();
  Object* stand = w.find(names::kPositioningOfCake);
  if (!stand) return;
  putUnder(w, names::kBelt, stand);
  // A belt press during the entry would fight it: names::kRightBtn waits for the stand.
  setInteractable(w, names::kRightBtn, false);
  Vec3 station0{toppingBeltStops(w).front(), kToppingBeltY, 0};
  Tween::moveLocal(*stand, station0, kEntrySeconds).then(*this, [this] {
    putUnder(world(), names::kBelt, nullptr);
    setInteractable(world(), names::kRightBtn, true);
  });
}

void ToppingScene::update() {
  World& w = world();
  // The flags are set at the press, not at the landing, so Next can show while a piece is still in
  // the air; the interactable test below does the waiting.
  setShown(w, NextBtn, !ToppingAll && Topping1 && Topping2);
  // A piece lands only while this scene runs: Next waits for the ones in the air.
  if (Object* next = w.get(NextBtn); next && next->button)
    next->button->interactable = !pieceInFlight();
}

// Works by name: a flying copy is called kDeco or kTopCake and is destroyed on landing, so a
// renamed or left-over copy would break the test.
bool ToppingScene::pieceInFlight() const {
  return world().find(names::kDeco) || world().find(names::kTopCake);
}

// Stops the wobble that start() put on the ordered topping's hint, whichever topping was chosen.
// The rotation is reset last, because a motion stopped halfway can leave the hint tilted.
void ToppingScene::endHint() {
  Object* hint =
      world().find(names::toppingHints(catalogue(world()))(run(world()).order.CakeTopping));
  if (!hint) return;
  hint->remove<ButtonEffect>();
  world().motions().stopAll(*hint);
  hint->setLocalRotation(0);
}

void ToppingScene::Toping_Button(int Num) {
  if (!ToppingAlrt) return;
  World& w = world();
  run(world()).choices.ToppingNumber = Num;
  remember(CakeTopMatch, Num);
  Topping1 = matchesOrder(CakeTopMatch, run(world()).order.CakeLayerTopping);
  setShown(w, UiPanal, false);
  setShown(w, ControllerBtn, false);
  endHint();
  Object* slot = w.find(names::kMainTopping);
  setAlpha(slot, 0);

  // Must come before both ways out: ToppingShow() sets it to true again, so clearing it after the
  // direct call would block later choices.
  ToppingAlrt = false;
  Object* glass = w.find(names::glasses(catalogue(w))(Num));
  Object* toppingTemplate = w.get(Topping);
  if (!glass || !toppingTemplate) {
    ToppingShow({});  // nothing to fly: land at once so the station stays usable
    return;
  }
  flyTopping(*glass, *toppingTemplate, slot, Num);
}

void ToppingScene::flyTopping(Object& glass, const Object& toppingTemplate, Object* slot, int Num) {
  World& w = world();
  Object& deco = w.clone(toppingTemplate, glass.position(), 0);
  deco.setParent(&glass);
  deco.setName(names::kDeco);
  if (Object* mold = cake()) deco.setParent(mold);
  if (deco.sprite) deco.sprite->order = 13;
  setSpriteImage(deco, toppingPicture(w, Num));
  // The slot and the copy are both children of the cake, so the slot's local position is a valid
  // target for the copy.
  Vec3 landing = slot ? slot->localPosition() : deco.localPosition();
  Tween::scaleTo(deco, {1, 1, 1}, kFlightSeconds);
  ObjectHandle flying = deco.handle();
  Tween::moveLocal(deco, landing, kFlightSeconds).then(*this, [this, flying] {
    ToppingShow(flying);
  });
}

// The flag decides whether the stand's local x and y are applied as the burst's world or local
// position. playWorkEffect() is called even if either object is missing.
void ToppingScene::workEffectAtStand(bool worldPosition) {
  World& w = world();
  Object* stand = w.find(names::kPositioningOfCake);
  Object* burst = w.find(names::kTaskParit);
  if (stand && burst) {
    Vec3 p = stand->localPosition();
    if (worldPosition)
      burst->setPosition({p.x, p.y, 0});
    else
      burst->setLocalPosition({p.x, p.y, 0});
  }
  playWorkEffect(w);
}

void ToppingScene::ToppingShow(ObjectHandle temp) {
  World& w = world();
  if (Object* landed = w.get(temp)) w.destroy(*landed);
  // With the panel shown again, ToppingBtn resumes switching the station buttons.
  setShown(w, UiPanal, true);
  setShown(w, ControllerBtn, true);
  ToppingAlrt = true;
  workEffectAtStand(true);
  if (Object* slot = w.find(names::kMainTopping)) {
    setAlpha(slot, 1);
    setSpriteImage(*slot, toppingPicture(w, run(w).choices.ToppingNumber));
    slot->setLocalScale(1);
  }
}

void ToppingScene::HandleBtn() {
  if (Object* box = world().find(names::kBox); box && box->animator)
    box->animator->setTrigger("Handle");
  // The delayed call goes by name and relies on the matching entry in registerToppingClasses().
  invoke("TopToppingShow", 1.0f);
}

void ToppingScene::TopToppingShow() {
  setShown(world(), ToppingTop, true);
  removeCovers(world(), names::centreCovers(catalogue(world())),
               unlockCount(world().prefs(), keys::kTopLock));
}

void ToppingScene::CakeTopDecorationButton(int CakeToNumber) {
  World& w = world();
  setShown(w, Grid, false);
  setShown(w, ControllerBtn, false);
  run(world()).choices.CakeTopNumber = CakeToNumber;
  Object* piece = nullptr;
  if (Object* centreTemplate = w.get(CakeTopSprite)) {
    piece = &w.clone(*centreTemplate, kCentrePieceOut, 0);
    piece->setName(names::kTopCake);
    setSpriteImage(*piece, centerToppingImage(run(world()).choices.CakeTopNumber));
    if (Object* mold = cake()) piece->setParent(mold);
  }
  remember(CakeTopCenterMatch, CakeToNumber);
  // Set from the choice at once, like Topping1. For an order of 4, choosing 2 and then 4 gives
  // false, then true, as remember() overwrites entry 0.
  Topping2 = matchesOrder(CakeTopCenterMatch, run(world()).order.CakeLayerTopTopping);
  if (!piece) {
    TopToppingShow(ObjectHandle{});  // nothing to fly: land at once
    return;
  }
  // It lands on the topping slot, not on the centre slot.
  Object* slot = w.find(names::kMainTopping);
  Vec3 landing = slot ? slot->localPosition() : piece->localPosition();
  ObjectHandle flying = piece->handle();
  Tween::moveLocal(*piece, landing, kFlightSeconds).then(*this, [this, flying] {
    TopToppingShow(flying);
  });
}

void ToppingScene::TopToppingShow(ObjectHandle tempTop) {
  World& w = world();
  if (Object* landed = w.get(tempTop)) w.destroy(*landed);
  workEffectAtStand(false);
  setShown(w, Grid, true);
  setShown(w, ControllerBtn, true);
  if (Object* centre = w.find(names::kMainTop)) {
    setSpriteImage(*centre, centerToppingImage(run(world()).choices.CakeTopNumber));
    centre->setLocalScale(1);
  }
}

void ToppingScene::HintOkBtn() {
  World& w = world();
  setShown(w, HintObject, false);
  poseOrderDisplay(w, kOrderInCorner);
  switchMachine(w, names::kMiniDemand2, true);
}

void ToppingScene::NextScene() {
  World& w = world();
  if (Object* order = putUnder(w, names::kCakeOrder, nullptr)) w.destroy(*order);
  // The cake must be detached and kept alive before the load. Its slots are its children, so the
  // chosen decorations go with it.
  if (Object* mold = putUnder(w, names::kColliderMold, nullptr)) w.keepAlive(*mold);
  w.loadScene(scenes::kPackingScene);
}

void ToppingScene::HomeBtn() {
  goHome(world());
}

}  // namespace cake
