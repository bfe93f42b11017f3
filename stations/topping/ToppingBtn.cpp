/*
 * Decides each frame which station button may be pressed, from the two objects lookDown() reports:
 * the first one's name gives the machine and, through buttonOf(), its button; the second one's
 * tells whether the cake stand is there. A machine with the stand enables its own button and
 * disables the others, and one without it disables only its own, so their update order does not
 * matter while one machine has the stand.
 */
#include "stations/topping/ToppingBtn.h"

#include "flow/Shown.h"
#include "platform/World.h"
#include "services/ServicesNames.h"
#include "stations/belts/BeltNames.h"
#include "stations/common/LookDown.h"
#include "stations/common/SceneSwitches.h"
#include "stations/topping/ToppingNames.h"
#include "stations/topping/ToppingScene.h"

namespace cake {

namespace {

constexpr Vec3 kNozzleUnderMachine{-0.018f, -0.742f, 0};

// The topping number of a glass's name, or -1 for any other name.
int glassNumber(const Catalogue& catalogue, const std::string& name) {
  NumberedNames glasses = names::glasses(catalogue);
  for (int n = glasses.first; n <= glasses.last; ++n)
    if (name == glasses(n)) return n;
  return -1;
}

}  // namespace

std::string ToppingBtn::buttonOf(const Catalogue& catalogue, const std::string& machine) {
  NumberedNames buttons = names::stationButtons(catalogue);
  if (machine == names::kBox) return buttons(buttons.last);
  if (int glass = glassNumber(catalogue, machine); glass >= 0) return buttons(glass);
  return {};
}

void ToppingBtn::update() {
  World& w = world();
  auto [first, second] = lookDown(object());
  if (!first) return;
  const Catalogue& items = catalogue(w);
  std::string own = buttonOf(items, first->name());
  if (own.empty()) return;

  Object* holder = w.find(names::kToppingScene);
  ToppingScene* scene = holder ? holder->get<ToppingScene>() : nullptr;
  Object* panel = scene ? w.get(scene->UiPanal) : nullptr;
  // This can be true only when scene was found, which is why the last branch may use scene->Grid
  // unchecked.
  bool panelShown = panel && panel->activeInHierarchy();

  if (second->name() == names::kPositioningOfCake) {
    if (Object* nozzle = w.find(names::kNozzle)) {
      // The parent is set first because the offset is in the machine's space. The nozzle moves
      // even while the panel is hidden.
      nozzle->setParent(first);
      nozzle->setLocalPosition(kNozzleUnderMachine);
    }
    if (!panelShown) return;
    setInteractable(w, own, true);
    NumberedNames buttons = names::stationButtons(items);
    for (int k = buttons.first; k <= buttons.last; ++k)
      if (std::string other = buttons(k); other != own) setInteractable(w, other, false);
  } else if (panelShown) {
    if (first->name() == names::kBox) setShown(w, scene->Grid, false);
    setInteractable(w, own, false);
  }
}

}  // namespace cake
