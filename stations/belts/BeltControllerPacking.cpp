/*
 * Moves the packing box between its two stations and allows box and ribbon choices only while it
 * stands at the first. Each press runs onPress and changes the counter in the run state, and a
 * move starts only when the counter lands on the station that button leads to. The shared
 * moveToStation does the carrying.
 */
#include "stations/belts/BeltControllerPacking.h"

#include <array>

#include "flow/CarriedObjects.h"
#include "flow/RunState.h"
#include "platform/World.h"
#include "stations/belts/BeltController.h"
#include "stations/belts/BeltNames.h"
#include "stations/common/SceneSwitches.h"
#include "stations/common/SharedNames.h"

namespace cake {

namespace {

constexpr std::array<float, 2> kStations{-1.35f, 1.25f};
constexpr int kLast = static_cast<int>(kStations.size()) - 1;
constexpr std::array<const char*, 1> kRiders{names::kBelt};
constexpr BeltDef kPackingBelt{names::kPackingBox, kStations, -0.044f, kRiders};

void setPanelButtons(World& world, bool on) {
  setInteractable(world, names::kSelectBoxBtn, on);
  setInteractable(world, names::kSelectRibbonBtn, on);
}

}  // namespace

int& BeltControllerPacking::counterF() const {
  return run(world()).belts.packing;
}

void BeltControllerPacking::start() {
  counterF() = 0;
  setBeltButtons(world(), false, false);
}

void BeltControllerPacking::hidePanels() {
  if (onPress) onPress();
}

void BeltControllerPacking::RightBtn() {
  // An onPress handler that reads the counter sees the old station here, but the new one in
  // LeftBtn.
  hidePanels();
  counterF() += 1;
  if (counterF() != kLast) return;
  setPanelButtons(world(), false);
  moveToStation(*this, kPackingBelt, kLast, [this] { beltButtonsAt(world(), kLast, kLast); });
}

void BeltControllerPacking::LeftBtn() {
  counterF() -= 1;
  hidePanels();
  if (counterF() != 0) return;
  moveToStation(*this, kPackingBelt, 0, [this] {
    // Turned on only on arrival, so no choice can be made while the box is still travelling.
    setPanelButtons(world(), true);
    beltButtonsAt(world(), 0, kLast);
  });
}

}  // namespace cake
