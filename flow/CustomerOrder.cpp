/*
 * Draws one customer's order into the run state and pictures it in the scene. The start method
 * empties the previous order's layer lists, then fills the order at random or with the fixed
 * tutorial cake, and starts ShowOrder. That routine waits for the customer to arrive, builds the
 * cake from clones of the template layer and appends what it places to the run's layer lists. Only
 * then does it let the clock run and show the next button. The buttons either carry the clock and
 * the picture into the next scene or drop them before leaving.
 */
#include "flow/CustomerOrder.h"

#include <algorithm>
#include <string>

#include "flow/CarriedObjects.h"
#include "flow/Catalogue.h"
#include "flow/CustomerOrderNames.h"
#include "flow/CustomerSpots.h"
#include "flow/LevelParameters.h"
#include "flow/OrderImages.h"
#include "flow/ProgressKeys.h"
#include "flow/RunState.h"
#include "flow/SceneNames.h"
#include "flow/SceneSettings.h"
#include "flow/Shown.h"
#include "flow/StoredCounts.h"
#include "platform/Bounds.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "services/MobAdsNetwork.h"

namespace cake {

namespace {

constexpr float kToppingX = 0.6039999f;  // both toppings, whatever the layers' x
constexpr float kLayerStep = 0.3f;       // a layer's height above the centre of the one below

// A random item of a kind among the first `key` of them that the store unlocks: never beyond
// the items there are, which an edited store could ask for (an order no machine can make).
int drawItem(World& world, ItemKind kind, const char* key) {
  // With a first number of 1, five items and three unlocked, offered is 3 and the draw gives 1, 2
  // or 3. The inner max keeps the cap at one or more, even for a kind with no items.
  const Catalogue& items = catalogue(world);
  int offered = std::min(unlockCount(world.prefs(), key), std::max(1, items.count(kind)));
  return world.random().range(items.first(kind), items.first(kind) + offered);
}

}  // namespace

void CustomerOrder::awake() {
  // Opened without choosing a level in this run: serve as level 1, its layers and its clock
  // (set before the clock on the timer canvas starts).
  RunState::Level& level = run(world()).level;
  // A layer count of zero or less is the sign that no level was chosen. If the table has no row 1,
  // the level stays as it is.
  if (level.LayerCounters <= 0)
    if (const LevelRow* first = levelTable(world()).row(1)) setLevelParameters(level, *first);
}

void CustomerOrder::start() {
  applySceneSettings(world());
  if (auto* ads = MobAdsNetwork::instance(world())) ads->HideBanner();
  setShown(world(), FinalPopup, false);
  RunState::Order& order = run(world()).order;
  // These lists belong to the run, not to this object, and ShowOrder only appends to them, so
  // layers of an earlier order would otherwise stay in front of the new ones.
  order.CakeLayerShap.clear();
  order.CakeLayerColor.clear();
  order.CakeLayerCreamColor.clear();
  order.CakeLayerTopping.clear();
  order.CakeLayerTopTopping.clear();
  if (world().prefs().getInt(keys::kDemo) != 0)
    DrawOrder();
  else
    TutorialOrder();
  setShown(world(), NextBtn, false);
  // Has to follow the draw, which sets CustomersNumber; the walk below then uses the position
  // chosen here.
  if (auto spot = customerSpot(order.CustomersNumber)) CustomersPositions = *spot;
  if (Object* t = world().get(Topping))
    setSpriteImage(*t, toppingImage(order.CakeShap, order.CakeTopping));
  if (Object* c = world().get(CenterTopping))
    setSpriteImage(*c, centerToppingImage(order.CakeCenterTopping));
  // Made transparent through its tint; ShowOrder restores the alpha once the customer has arrived.
  if (Object* bubble = world().find(names::kDemandPopup); bubble && bubble->sprite)
    bubble->sprite->tint = Color{1, 1, 1, 0};
  if (order.CustomersNumber >= 0 && order.CustomersNumber < static_cast<int>(Characters.size()))
    if (Object* c = world().get(Characters[static_cast<size_t>(order.CustomersNumber)]))
      Tween::moveLocal(*c, CustomersPositions, 1.0f);
  startRoutine(ShowOrder());
}

// One shape serves the whole cake, while colour and cream are drawn anew for each layer. The
// order's single colour and cream fields end up holding the last layer's draw; the two lists keep
// them all, bottom layer first.
void CustomerOrder::DrawOrder() {
  World& w = world();
  RunState& r = run(w);
  RunState::Order& order = r.order;
  // CakeCount is the index of the top layer, not the number of layers: ShowOrder counts from 0 up
  // to and including it. A value of 2 asks for layers 0, 1 and 2, which needs LayerCounters to be
  // at least 3.
  order.CakeCount = r.level.TotalCakeLayer;
  order.CustomersNumber = w.random().range(0, static_cast<int>(Characters.size()));
  order.CakeShap = drawItem(w, ItemKind::Shapes, keys::kCakeShapLock);
  for (int i = 0; i < r.level.LayerCounters; ++i) {
    order.CakeShapColor = drawItem(w, ItemKind::Colours, keys::kCakeColorLock);
    CakeShapColorList.push_back(order.CakeShapColor);
  }
  for (int i = 0; i < r.level.LayerCounters; ++i) {
    order.CakeCreamColor = drawItem(w, ItemKind::Creams, keys::kCakeCreamLock);
    CakeCreamColorList.push_back(order.CakeCreamColor);
  }
  order.CakeTopping = drawItem(w, ItemKind::Toppings, keys::kToppingLock);
  order.CakeCenterTopping = drawItem(w, ItemKind::CentreToppings, keys::kTopLock);
}

// A fixed cake with a random customer: CakeCount 0 means the single layer with index 0, so each
// list gets exactly one entry.
void CustomerOrder::TutorialOrder() {
  RunState::Order& order = run(world()).order;
  order.CakeCount = 0;
  order.CustomersNumber = world().random().range(0, static_cast<int>(Characters.size()));
  order.CakeShap = 1;
  order.CakeShapColor = 0;
  CakeShapColorList.push_back(0);
  order.CakeCreamColor = 0;
  CakeCreamColorList.push_back(0);
  order.CakeTopping = 0;
  order.CakeCenterTopping = 0;
}

// The first wait outlasts the customer's walk of 1.0 by 0.2, so the bubble appears after the
// customer has stopped.
Routine CustomerOrder::ShowOrder() {
  co_await Wait{1.2f};
  if (Object* bubble = world().find(names::kDemandPopup); bubble && bubble->sprite)
    bubble->sprite->tint = Color{1, 1, 1, 1};
  Object* container = world().find(names::kCakeOrder);
  RunState& r = run(world());
  if (Object* mainCake = world().get(MainCake)) {
    // AddLayer indexes both lists unchecked, so the loop also stops at the end of the shorter one.
    size_t layers = std::min(CakeShapColorList.size(), CakeCreamColorList.size());
    for (int i = 0; i <= r.order.CakeCount && static_cast<size_t>(i) < layers; ++i)
      AddLayer(*mainCake, container, i);
  }
  // Comes after the layers, because AddTopping looks up the top layer by its name to find its
  // height.
  AddTopping(Topping, names::kOrderTopping, 0.2f, container);
  r.order.CakeLayerTopping.push_back(r.order.CakeTopping);
  AddTopping(CenterTopping, names::kOrderCenterTopping, 0.1f, container);
  r.order.CakeLayerTopTopping.push_back(r.order.CakeCenterTopping);
  r.clock.TimerStop = true;  // the clock runs from now on
  co_await Wait{0.5f};
  setShown(world(), NextBtn, true);
}

// Adds one layer to the picture and the same layer to the run's lists, so the two stay in step.
// Layers must be added from the bottom up, as each is placed by the one before it.
void CustomerOrder::AddLayer(Object& mainCake, Object* container, int index) {
  Vec3 at = mainCake.localPosition();
  Object& layer = world().clone(mainCake, {at.x, at.y, 0});
  layer.setName(names::kOrderLayer + std::to_string(index));
  int colour = CakeShapColorList[static_cast<size_t>(index)];
  int cream = CakeCreamColorList[static_cast<size_t>(index)];
  RunState::Order& order = run(world()).order;
  setSpriteImage(layer, cakeBodyImage(order.CakeShap, colour));
  if (Object* top = layer.child(0)) setSpriteImage(*top, cakeCreamImage(order.CakeShap, cream));
  if (container) layer.setParent(container);
  order.CakeLayerShap.push_back(order.CakeShap);
  order.CakeLayerColor.push_back(colour);
  order.CakeLayerCreamColor.push_back(cream);
  Cake.push_back(layer.handle());
  // The bottom layer keeps the template's place. For the others the new clone is already last in
  // Cake, so the layer below is the one before it.
  if (index == 0) return;
  Object* below = world().get(Cake[Cake.size() - 2]);
  if (!below) return;
  // Stack on the layer below: a fixed step above its centre, drawn over it.
  if (auto bounds = spriteBounds(*below))
    layer.setLocalPosition({layer.localPosition().x, bounds->center().y + kLayerStep, 0});
  // Body and cream each go up by two, which leaves room for both in every layer: with a body at 5
  // and its cream at 6, the next layer gets 7 and 8, so its body covers the cream below.
  if (layer.sprite && below->sprite) layer.sprite->order = below->sprite->order + 2;
  Object* cream0 = layer.child(0);
  Object* creamBelow = below->child(0);
  if (cream0 && creamBelow && cream0->sprite && creamBelow->sprite)
    cream0->sprite->order = creamBelow->sprite->order + 2;
}

void CustomerOrder::AddTopping(ObjectHandle source, const char* name, float above,
                               Object* container) {
  Object* templ = world().get(source);
  if (!templ) return;
  // With a CakeCount of 2 this finds "Cake2". If there is no such layer, the height counts from 0.
  Object* top = world().find(names::kOrderLayer + std::to_string(run(world()).order.CakeCount));
  float y = (top ? top->position().y : 0) + above;
  Object& piece = world().clone(*templ, {kToppingX, y, 0});
  piece.setName(name);
  if (container) piece.setParent(container);
}

void CustomerOrder::NextScene() {
  // Both must be marked before the scene is loaded, to outlive this one.
  if (Object* timer = world().find(names::kTimerCanvas)) world().keepAlive(*timer);
  if (Object* order = world().find(names::kCakeOrder)) world().keepAlive(*order);
  world().loadScene(scenes::kCakeMaking);
}

void CustomerOrder::ReplayBtn() {
  dropCarriedObjects(world());
  world().loadScene(scenes::kCustomerOrder);
}

void CustomerOrder::HomeBtn() {
  goHome(world());
}

}  // namespace cake
