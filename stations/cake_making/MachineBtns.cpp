#include "stations/cake_making/MachineBtns.h"

#include <array>
#include <string>
#include <utility>

#include "flow/RunState.h"
#include "flow/StoredCounts.h"
#include "flow/Tutorial.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "stations/cake_making/CakeMaking.h"
#include "stations/cake_making/LayerImages.h"
#include "stations/cake_making/LayerTable.h"
#include "stations/common/HintArrow.h"
#include "stations/common/LookDown.h"
#include "stations/common/MachineSwitch.h"

namespace cake {

namespace {

// Each machine's alert flag; the small order displays have none.
constexpr std::array<std::pair<const char*, bool CakeMaking::*>, 3> kAlerts{{
    {"MoldBase", &CakeMaking::MoldAlert},
    {"ColorBase", &CakeMaking::ColorAlert},
    {"CreamBaseChild", &CakeMaking::CreamAlert},
}};

void setImage(World& world, const std::string& name, const std::string& image) {
  if (Object* o = world.find(name); o && o->sprite) o->sprite->image = image;
}

}  // namespace

void MachineBtns::onTap(const TouchEvent&) {
  World& w = world();
  if (Object* ok = w.find("OkSound")) w.playSound(*ok);
  const std::string& name = object().name();
  if (name == "MoldBase") {
    openPanel(0, "MoldLockBg", "CakeShapLock", "Mold", kMolds);
  } else if (name == "ColorBase") {
    openPanel(1, "CakeBgLock", "CakeColorLock", "Cake", kColors);
    for (int i = 0; i < kColors; ++i)
      setImage(w, "Cake" + std::to_string(i + 1) + "Btn",
               coloredImage(run(w).choices.MoldSpriteNumber, i));
  } else if (name == "CreamBaseChild") {
    openPanel(2, "CreamLockBg", "CakeCreamLock", "Cream", kCreams);
    for (int i = 0; i < kCreams; ++i)
      setImage(w, "Cream" + std::to_string(i + 1) + "Btn",
               orderCreamImage(run(w).choices.MoldSpriteNumber, i));
  } else if (name == "MiniDemand") {
    if (CakeMaking* controller = HintShow.get(w)) showHint(controller->HintObject);
  } else if (name == "MiniDemand2") {
    if (auto hint = toppingHint()) showHint(*hint);
  }
}

void MachineBtns::openPanel(int panel, const char* coverPrefix, const char* lockKey,
                            const char* buttonPrefix, int choices) {
  World& w = world();
  Object* host = w.find("CakeMaking");
  if (CakeMaking* controller = host ? host->get<CakeMaking>() : nullptr) {
    const auto& panels = controller->CakeMakingSelection;
    for (size_t i = 0; i < panels.size(); ++i)
      if (Object* p = w.get(panels[i])) p->setActive(int(i) == panel);
  }
  // The count comes from the player's progress file (read as at least one): only the covers
  // there are can go.
  int unlocked = unlockCount(w.prefs(), lockKey);
  for (int j = 1; j <= choices && j <= unlocked; ++j)
    if (Object* cover = w.find(coverPrefix + std::to_string(j))) w.destroy(*cover);
  if (tutorialRunning(w)) {
    if (panel == 0)
      downArrow(-3.06f, -1.36f);
    else
      downArrow(-3.63f, -1.44f);
    for (int i = 1; i <= choices; ++i)
      if (Object* b = w.find(buttonPrefix + std::to_string(i) + "Btn"); b && b->button)
        b->button->interactable = i == 1;
  }
}

// The topping controller belongs to another station: its hint is read by name, as the driver
// reads fields.
std::optional<ObjectHandle> MachineBtns::toppingHint() {
  Object* o = world().get(Topping_Show);
  Behaviour* controller = o ? o->getByClass("ToppingScene") : nullptr;
  const FieldInfo* hint = controller ? controller->classInfo().field("HintObject") : nullptr;
  if (!hint || !hint->objectOf) return std::nullopt;
  return hint->objectOf(controller);
}

void MachineBtns::showHint(ObjectHandle hint) {
  World& w = world();
  switchMachine(w, object().name(), false);
  if (Object* popup = w.get(hint)) popup->setActive(true);
  if (Object* order = w.find("CakeOrder")) {
    order->setLocalPosition({-0.7f, -0.95f, 0});
    order->setLocalScale(1);
    for (int i = 0; i < order->childCount(); ++i)
      if (Object* c = order->child(i)) c->setLocalScale(1);
  }
}

void MachineBtns::update() {
  World& w = world();
  auto [first, below] = lookDown(object());
  if (!first) return;
  CakeMaking* controller = Cake_Making.get(w);
  if (!controller) return;
  bool carrier = below->tag() == "Player";
  for (auto [machine, flag] : kAlerts) {
    if (first->name() != machine) continue;
    if (!carrier) {
      controller->*flag = false;
      return;
    }
    if (flag == &CakeMaking::MoldAlert) below->setLayer(MoldCreat);
    controller->MoldAlert = controller->ColorAlert = controller->CreamAlert = false;
    controller->*flag = true;
    return;
  }
}

void MachineBtns::downArrow(float pX, float pY) {
  cake::downArrow(world(), pX, pY);
}

}  // namespace cake
