#include "stations/belts/BeltControllerTopping.h"

#include <array>

#include "flow/CarriedObjects.h"
#include "flow/RunState.h"
#include "platform/World.h"
#include "stations/belts/BeltController.h"
#include "stations/belts/BeltNames.h"

namespace cake {

namespace {

// The glasses are not evenly spaced: each x is used as it stands.
constexpr std::array<float, 6> kStations{-3.31f, -2.523f, -1.752f, -0.94f, -0.1f, 1.65f};
constexpr int kLast = static_cast<int>(kStations.size()) - 1;
constexpr std::array<const char*, 1> kRiders{names::kBelt};
constexpr BeltDef kToppingBelt{names::kPositioningOfCake, kStations, -0.7761297f, kRiders};

}  // namespace

int& BeltControllerTopping::counterF() const {
  return run(world()).belts.topping;
}

void BeltControllerTopping::start() {
  counterF() = 0;
  setBeltButtons(world(), false, true);
}

void BeltControllerTopping::RightBtn() {
  counterF() += 1;
  if (counterF() >= 1 && counterF() <= kLast) moveTo(counterF());
}

void BeltControllerTopping::LeftBtn() {
  counterF() -= 1;
  if (counterF() >= 0 && counterF() < kLast) moveTo(counterF());
}

void BeltControllerTopping::moveTo(int station) {
  moveToStation(*this, kToppingBelt, station,
                [this, station] { beltButtonsAt(world(), station, kLast); });
}

}  // namespace cake
