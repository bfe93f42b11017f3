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
int glassNumber(const std::string& name) {
  for (int n = names::kGlasses.first; n <= names::kGlasses.last; ++n)
    if (name == names::kGlasses(n)) return n;
  return -1;
}

}  // namespace

std::string ToppingBtn::buttonOf(const std::string& machine) {
  const NumberedNames& buttons = names::kStationButtons;
  if (machine == names::kBox) return buttons(buttons.last);
  if (int glass = glassNumber(machine); glass >= 0) return buttons(glass);
  return {};
}

void ToppingBtn::update() {
  World& w = world();
  auto [first, second] = lookDown(object());
  if (!first) return;
  std::string own = buttonOf(first->name());
  if (own.empty()) return;

  Object* holder = w.find(names::kToppingScene);
  ToppingScene* scene = holder ? holder->get<ToppingScene>() : nullptr;
  Object* panel = scene ? w.get(scene->UiPanal) : nullptr;
  bool panelShown = panel && panel->activeInHierarchy();

  if (second->name() == names::kPositioningOfCake) {
    if (Object* nozzle = w.find(names::kNozzle)) {
      nozzle->setParent(first);
      nozzle->setLocalPosition(kNozzleUnderMachine);
    }
    if (!panelShown) return;
    setInteractable(w, own, true);
    for (int k = names::kStationButtons.first; k <= names::kStationButtons.last; ++k)
      if (std::string other = names::kStationButtons(k); other != own)
        setInteractable(w, other, false);
  } else if (panelShown) {
    if (first->name() == names::kBox) setShown(w, scene->Grid, false);
    setInteractable(w, own, false);
  }
}

}  // namespace cake
