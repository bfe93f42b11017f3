// The three machine steps of a layer: mould, colour and cream.
#include <algorithm>
#include <string>

#include "flow/CarriedObjects.h"
#include "flow/Catalogue.h"
#include "flow/RunState.h"
#include "flow/Tutorial.h"
#include "platform/Bounds.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "stations/belts/BeltController.h"
#include "stations/belts/BeltNames.h"
#include "stations/cake_making/CakeMaking.h"
#include "stations/cake_making/CakeMakingNames.h"
#include "stations/cake_making/LayerImages.h"
#include "stations/cake_making/LayerTable.h"
#include "stations/cake_making/Refusal.h"
#include "stations/common/HintArrow.h"
#include "stations/common/WorkEffectNames.h"

namespace cake {

namespace {

constexpr Vec3 kMoldHeadRest{-2.54f, 0.91f, 0};
constexpr Vec3 kColorHeadRest{0.355f, 1.33052f, 0};
constexpr Vec3 kCreamHeadRest{3.051f, 0.865f, 0};

bool inRange(int v, int count) {
  return v >= 0 && v < count;
}

void playPress(World& world) {
  if (Object* press = world.find(names::kPress)) world.playSound(*press);
}

}  // namespace

// A head's lowest y is this sprite height minus the layer's drop. At a height of 1.0 the mould
// head stops at -0.6, -0.4 and -0.2 for layers 0 to 2, higher as the cake grows. Without a carrier
// or bounds the height counts as 0.
float CakeMaking::trayHeight() const {
  Object* carrier = world().find(names::kColliderMold);
  if (!carrier) return 0;
  auto bounds = spriteBounds(*carrier);
  return bounds ? bounds->size().y : 0;
}

// A machine works only on a carrier standing under it. While the belt or a re-centring
// carries it, "belt" and "Block" ride under it, and it is not in place yet (or any more).
bool CakeMaking::standsUnder(bool alert) const {
  return alert && !carrierMoving();
}

// The callback runs only at the end of the tween, so with no head the step would never go on; the
// button methods look the head up before calling this.
void CakeMaking::pressHead(const char* head, Vec3 low, std::function<void()> reached) {
  if (Object* o = world().find(head))
    Tween::moveLocal(*o, low, 0.5f).then(*this, std::move(reached));
}

// The child count must show the layer's mould without its cream: 1, 3 or 5 for layers 0 to 2. The
// picture's name then tells whether the colour head has been there, since CakeTask puts on
// "Shape2" for colour 2. A colour that was only chosen, over a bare mould, fails here.
bool CakeMaking::moldIsColoured(Object& carrier, int layer) const {
  if (carrier.childCount() != kLayers[size_t(layer)].creamChildCount) return false;
  Object* mold = carrier.child(2 * layer);
  return mold && mold->sprite &&
         mold->sprite->imageName() == coloredName(chosen().ColorSpriteNumber);
}

// ---- mould ----

void CakeMaking::MoldButtons(int MoldNumbers) {
  World& w = world();
  if (!standsUnder(MoldAlert)) {
    w.log().info("************000000000000000000000" +
                 std::to_string(run(world()).belts.cakeMaking));
    openBelt(false);
    refuse(*this, names::kMoldBase, "Hit",
           names::choiceButton(names::moldButtons(catalogue(w)), MoldNumbers));
    return;
  }
  int L = CakeDifferentLayers;
  Object* carrier = w.find(names::kColliderMold);
  Object* head = w.find(names::kMoldBase);
  if (!inRange(MoldNumbers, catalogue(w).count(ItemKind::Shapes)) || !inRange(L, 3) || !carrier ||
      !head)
    return;
  const LayerDef& layer = kLayers[size_t(L)];
  chosen().MoldSpriteNumber = MoldNumbers;
  hideArrow(w);
  setAnimator(names::kMoldBase, false);
  Object* tmpl = w.get(Mold);
  // At most 0, 2 or 4 children means that the earlier layers are finished and this one has no
  // mould yet. Otherwise its mould is already there and is used again.
  if (carrier->childCount() <= layer.moldCloneMaxChildren && tmpl) {
    Object& mold = w.clone(*tmpl, tmpl->localPosition(), 0);
    mold.setParent(head);  // rides down with the head
    if (mold.sprite) mold.sprite->image = moldImage(MoldNumbers);
    mold.setName(names::kMoldPiece + std::to_string(L));
    Mold_Temp = mold.handle();
  } else if (!w.get(Mold_Temp) && carrier->childCount() > 2 * L) {
    Mold_Temp = carrier->child(2 * L)->handle();  // re-shape the layer's mould
  }
  // Recorded at the tap, before the head comes down. Shapes count one higher than moulds, so mould
  // 0 is compared as shape 1.
  record(kShape, shapeOfMold(MoldNumbers));
  toolsOff();
  pressStarted();
  Vec3 low{carrier->position().x, trayHeight() - layer.moldHeadDrop, 0};
  pressHead(names::kMoldBase, low, [this] {
    if (Object* mold = world().get(Mold_Temp)) Task(*mold);
  });
}

// Passes the mould from head to carrier, then sends the head back and opens the tools again. The
// layer index is clamped because CakeDifferentLayers goes one past the top on a complete cake, 3
// for a three-layer one, and kLayers has no such entry.
void CakeMaking::Task(Object& obj) {
  World& w = world();
  const LayerDef& layer = kLayers[size_t(std::clamp(CakeDifferentLayers, 0, 2))];
  if (Object* bin = w.get(BinButton)) bin->setActive(true);
  if (Object* carrier = w.find(names::kColliderMold)) {
    obj.setParent(carrier);
    Vec3 c = carrier->position();
    // A world position, set after the change of parent: on a carrier at y -0.6, layer 1's mould
    // lands at -0.6 + 0.366 = -0.234.
    obj.setPosition({c.x, c.y + layer.moldLift, 0});
  }
  if (obj.sprite) obj.sprite->order = layer.moldOrder;
  playPress(w);
  // A clone already shows this picture, but a mould used again changes only here. It becomes
  // uncoloured, so moldIsColoured turns a cream away until the colour head has pressed again.
  if (obj.sprite) obj.sprite->image = moldImage(chosen().MoldSpriteNumber);
  workEffectAt({-2.53f, -0.33f, 0});
  Object* head = w.find(names::kMoldBase);
  if (!head) return;
  Tween::moveLocal(*head, kMoldHeadRest, 0.5f).then(*this, [this] {
    bool t = tutorialRunning(world());
    if (t) downArrow(4.34f, 1.84f);
    setBeltButtons(world(), false, true);
    showPanel(0);
    switchMachines(!t, !t, !t);
    pressEnded();
  });
}

// ---- colour ----

void CakeMaking::CakeButtons(int ColorNumbers) {
  World& w = world();
  if (!standsUnder(ColorAlert)) {
    w.log().info(" My Belt Number is " + std::to_string(run(world()).belts.cakeMaking));
    openBelt(true);
    refuse(*this, names::kColorBase, "ColorHit",
           names::choiceButton(names::cakeButtons(catalogue(w)), ColorNumbers));
    return;
  }
  int L = CakeDifferentLayers;
  if (!inRange(ColorNumbers, catalogue(w).count(ItemKind::Colours)) || !inRange(L, 3)) return;
  const LayerDef& layer = kLayers[size_t(L)];
  chosen().ColorSpriteNumber = ColorNumbers;
  setAnimator(names::kColorBase, false);
  if (L == 0) hideArrow(w);
  Object* carrier = w.find(names::kColliderMold);
  Object* head = w.find(names::kColorBase);
  // Before the layer's mould exists the colour is only recorded.
  if (carrier && head && carrier->childCount() == layer.colorChildCount) {
    toolsOff();
    pressStarted();
    pressHead(names::kColorBase, {head->localPosition().x, trayHeight() - layer.colorHeadDrop, 0},
              [this] { CakeTask(); });
  }
  // Runs whether or not the head pressed. The colour flag may thus be set over an uncoloured
  // mould, but the cream step looks at the mould itself and refuses it.
  record(kColor, ColorNumbers);
}

// The new picture joins both choices, mould and colour, and carries the name moldIsColoured looks
// for. The layer is copied into the callback, so the tutorial test uses the layer this press was
// for.
void CakeMaking::CakeTask() {
  World& w = world();
  int L = std::clamp(CakeDifferentLayers, 0, 2);
  workEffectAt({0.32f, -0.33f, 0});
  playPress(w);
  if (Object* carrier = w.find(names::kColliderMold))
    if (Object* mold = carrier->child(2 * L); mold && mold->sprite)
      mold->sprite->image = coloredImage(chosen().MoldSpriteNumber, chosen().ColorSpriteNumber);
  Object* head = w.find(names::kColorBase);
  if (!head) return;
  Tween::moveLocal(*head, kColorHeadRest, 0.5f).then(*this, [this, L] {
    bool t = L == 0 && tutorialRunning(world());
    if (t) downArrow(4.34f, 1.84f);
    showPanel(1);
    switchMachines(true, true, true);
    setBeltButtons(world(), !t, true);
    pressEnded();
  });
}

// ---- cream ----

void CakeMaking::CreamButtons(int CreamNumbers) {
  World& w = world();
  w.log().info("Cream0");
  if (!inRange(CreamNumbers, catalogue(w).count(ItemKind::Creams))) return;
  // The tank changes before the refusals below, so it shows the tapped cream even when that cream
  // is turned away.
  if (Object* tank = w.find(names::kCreamMachineLayer); tank && tank->sprite) {
    tank->sprite->tint = {1, 1, 1, 1};
    tank->sprite->image = creamTankImage(CreamNumbers);
  }
  if (!standsUnder(CreamAlert)) {
    refuse(*this, names::kCreamBase, "CreamHit",
           names::choiceButton(names::creamButtons(catalogue(w)), CreamNumbers));
    return;
  }
  int L = CakeDifferentLayers;
  if (!inRange(L, 3)) return;
  const LayerDef& layer = kLayers[size_t(L)];
  setAnimator(names::kCreamBase, false);
  if (L == 0) hideArrow(w);
  Object* carrier = w.find(names::kColliderMold);
  Object* head = w.find(names::kCreamBase);
  if (!carrier || !head || !moldIsColoured(*carrier, L)) {
    refuse(*this, names::kCreamBase, "CreamHit",
           names::choiceButton(names::creamButtons(catalogue(w)), CreamNumbers));
    return;
  }
  setBeltButtons(w, false, false);
  pressStarted();
  if (Object* tmpl = w.get(Cream)) {
    // The cream becomes the carrier's child at once, not on the head's arrival as a mould does.
    // That raises the count from 2L + 1 to 2L + 2, so a second tap fails moldIsColoured and adds
    // no other cream.
    Object& cream = w.clone(*tmpl, tmpl->position(), 0);
    cream.setParent(carrier);
    // How high a cream sits depends on its mould's shape: the catalogue says, by layer.
    const auto& heights = catalogue(w).creamY;
    // Keeps the index inside the table: with three rows it is 0 to 2. With none, the inner max
    // lifts -1 to 0 to give clamp a valid range, and the height falls back to 0.
    int mold = std::clamp(chosen().MoldSpriteNumber, 0, std::max(0, int(heights.size()) - 1));
    cream.setLocalPosition({0, heights.empty() ? 0.0f : heights[size_t(mold)][size_t(L)], 0});
    Cream_Temp = cream.handle();
  }
  record(kCream, CreamNumbers);
  if (Object* cream = w.get(Cream_Temp)) {
    cream->setLocalScale(0);
    if (cream->sprite) cream->sprite->image = creamImage(chosen().MoldSpriteNumber, CreamNumbers);
  }
  showPanel(-1);
  switchMachines(false, false, false);
  pressHead(names::kCreamBase, {head->position().x, trayHeight() - layer.creamHeadDrop, 0},
            [this] { CreamTask(); });
}

// The cream grows for 1 second and the head waits 1.5 before its half-second rise, so it leaves a
// full-sized cream. Next_CakeLayers runs only after that, so this step does not move on to the
// next layer before its head is back.
void CakeMaking::CreamTask() {
  World& w = world();
  const int L = std::clamp(CakeDifferentLayers, 0, 2);
  workEffectAt({3.01f, -0.33f, 0});
  setAnimator(names::kCreamBase, true, "CreamShow");
  if (Object* carrier = w.find(names::kColliderMold))
    if (Object* cream = carrier->child(2 * L + 1)) {
      if (cream->sprite) cream->sprite->order = kLayers[size_t(L)].creamOrder;
      Tween::scaleTo(*cream, {1, 1, 1}, 1.0f);
    }
  Object* head = w.find(names::kCreamBase);
  if (!head) return;
  Tween::moveLocal(*head, kCreamHeadRest, 0.5f).delay(1.5f).then(*this, [this] {
    Next_CakeLayers();
  });
}

}  // namespace cake
