#include "stations/topping/ToppingBtn.h"

#include "flow/Shown.h"
#include "platform/World.h"
#include "stations/common/LookDown.h"
#include "stations/common/SceneSwitches.h"
#include "stations/topping/ToppingScene.h"

namespace cake {

namespace {

constexpr int kStationButtons = 6;
constexpr Vec3 kNozzleUnderMachine{-0.018f, -0.742f, 0};

bool isGlass(const std::string& name) {
  return name.size() == 6 && name.compare(0, 5, "Glass") == 0 && name[5] >= '0' && name[5] <= '4';
}

}  // namespace

std::string ToppingBtn::buttonOf(const std::string& machine) {
  if (machine == "Box") return "TBtn5";
  if (isGlass(machine)) return std::string("TBtn") + machine[5];
  return {};
}

void ToppingBtn::update() {
  World& w = world();
  auto [first, second] = lookDown(object());
  if (!first) return;
  std::string own = buttonOf(first->name());
  if (own.empty()) return;

  Object* holder = w.find("ToppingScene");
  ToppingScene* scene = holder ? holder->get<ToppingScene>() : nullptr;
  Object* panel = scene ? w.get(scene->UiPanal) : nullptr;
  bool panelShown = panel && panel->activeInHierarchy();

  if (second->name() == "PositioningOfCake") {
    if (Object* nozzle = w.find("Nozzle")) {
      nozzle->setParent(first);
      nozzle->setLocalPosition(kNozzleUnderMachine);
    }
    if (!panelShown) return;
    setInteractable(w, own, true);
    for (int k = 0; k < kStationButtons; ++k)
      if (std::string other = "TBtn" + std::to_string(k); other != own)
        setInteractable(w, other, false);
  } else if (panelShown) {
    if (first->name() == "Box") setShown(w, scene->Grid, false);
    setInteractable(w, own, false);
  }
}

}  // namespace cake
