/*
 * Turns a tap on a machine or a small order display into the panel or popup it opens, and tells
 * the controller which machine the carrier stands under. One class serves them all: the name of
 * the object it is on picks the branch in onTap. Each frame, update refreshes the controller's
 * alert flags, which help decide whether a choice button works or is refused.
 */
#include "stations/cake_making/MachineBtns.h"

#include <array>
#include <string>
#include <utility>

#include "flow/CarriedObjects.h"
#include "flow/Catalogue.h"
#include "flow/ProgressKeys.h"
#include "flow/RunState.h"
#include "flow/StoredCounts.h"
#include "flow/Tutorial.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "stations/belts/BeltNames.h"
#include "stations/cake_making/CakeMaking.h"
#include "stations/cake_making/CakeMakingNames.h"
#include "stations/cake_making/LayerImages.h"
#include "stations/common/HintArrow.h"
#include "stations/common/LookDown.h"
#include "stations/common/MachineSwitch.h"
#include "stations/common/OrderDisplay.h"
#include "stations/common/SharedNames.h"
#include "stations/common/WorkEffectNames.h"

namespace cake {

namespace {

// Each machine's alert flag; the small order displays have none.
constexpr std::array<std::pair<const char*, bool CakeMaking::*>, 3> kAlerts{{
    {names::kMoldBase, &CakeMaking::MoldAlert},
    {names::kColorBase, &CakeMaking::ColorAlert},
    {names::kCreamBaseChild, &CakeMaking::CreamAlert},
}};

void setImage(World& world, const std::string& name, const std::string& image) {
  if (Object* o = world.find(name); o && o->sprite) o->sprite->image = image;
}

}  // namespace

void MachineBtns::onTap(const TouchEvent&) {
  World& w = world();
  if (Object* ok = w.find(names::kOkSound)) w.playSound(*ok);
  const std::string& name = object().name();
  const Catalogue& items = catalogue(w);
  if (name == names::kMoldBase) {
    openPanel(0, names::moldCovers(items), keys::kCakeShapLock, names::moldButtons(items));
  } else if (name == names::kColorBase) {
    openPanel(1, names::cakeCovers(items), keys::kCakeColorLock, names::cakeButtons(items));
    // Redone at each opening, because the pictures show the mould chosen last and that may have
    // changed since.
    for (int i = 0; i < items.count(ItemKind::Colours); ++i)
      setImage(w, names::choiceButton(names::cakeButtons(items), i),
               coloredImage(run(w).choices.MoldSpriteNumber, i));
  } else if (name == names::kCreamBaseChild) {
    openPanel(2, names::creamCovers(items), keys::kCakeCreamLock, names::creamButtons(items));
    for (int i = 0; i < items.count(ItemKind::Creams); ++i)
      setImage(w, names::choiceButton(names::creamButtons(items), i),
               orderCreamImage(run(w).choices.MoldSpriteNumber, i));
  } else if (name == names::kMiniDemand) {
    if (CakeMaking* controller = HintShow.get(w)) showHint(controller->HintObject);
  } else if (name == names::kMiniDemand2) {
    if (auto hint = toppingHint()) showHint(*hint);
  }
}

void MachineBtns::openPanel(int panel, const NumberedNames& covers, const char* lockKey,
                            const NumberedNames& buttons) {
  World& w = world();
  Object* host = w.find(names::kCakeMaking);
  if (CakeMaking* controller = host ? host->get<CakeMaking>() : nullptr) {
    const auto& panels = controller->CakeMakingSelection;
    for (size_t i = 0; i < panels.size(); ++i)
      if (Object* p = w.get(panels[i])) p->setActive(int(i) == panel);
  }
  // The count comes from the player's progress file (read as at least one): only the covers
  // there are can go.
  int unlocked = unlockCount(w.prefs(), lockKey);
  // Covers count from 1, so an unlocked count of 2 takes away covers 1 and 2. They are destroyed,
  // not hidden, so on a later opening the lookup comes back empty for them and the loop passes on.
  for (int j = covers.first; j <= covers.last && j <= unlocked; ++j)
    if (Object* cover = w.find(covers(j))) w.destroy(*cover);
  if (tutorialRunning(w)) {
    if (panel == 0)
      downArrow(-3.06f, -1.36f);
    else
      downArrow(-3.63f, -1.44f);
    // Leaves a single way on in the tutorial: of this panel's buttons only the first can be
    // tapped.
    for (int i = buttons.first; i <= buttons.last; ++i)
      if (Object* b = w.find(buttons(i)); b && b->button)
        b->button->interactable = i == buttons.first;
  }
}

// The topping controller belongs to another station: its hint is read by name, as the driver
// reads fields.
std::optional<ObjectHandle> MachineBtns::toppingHint() {
  // The result is empty when the object, its controller or a HintObject field that can give an
  // object handle is lacking; onTap then leaves the order display as it is.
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
  poseOrderDisplay(w, kOrderInHint);
}

void MachineBtns::update() {
  World& w = world();
  auto [first, below] = lookDown(object());
  if (!first) return;
  CakeMaking* controller = Cake_Making.get(w);
  if (!controller) return;
  bool carrier = below->tag() == "Player";
  // At most one entry matches the name. With the carrier below, all three flags are cleared before
  // this machine's is set, so two machines do not claim it at once. With something else below, a
  // machine clears just its own flag and leaves the others alone.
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
  // The qualifier is needed: a bare name would find this two-argument member, which hides the
  // shared function, and the call would not compile.
  cake::downArrow(world(), pX, pY);
}

}  // namespace cake
