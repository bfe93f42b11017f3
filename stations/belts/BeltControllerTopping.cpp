/*
 * Moves the cake stand along stops taken from the catalogue's glass positions, with the centre
 * machine's stop added at the end. The number of stations therefore follows the catalogue, and
 * both the range checks and the button states are worked out from it at each use.
 */
#include "stations/belts/BeltControllerTopping.h"

#include <array>

#include "flow/CarriedObjects.h"
#include "flow/Catalogue.h"
#include "flow/RunState.h"
#include "platform/World.h"
#include "stations/belts/BeltController.h"
#include "stations/belts/BeltNames.h"

namespace cake {

namespace {

constexpr float kCentreMachineX = 1.65f;  // the last stop, under "Box"
constexpr std::array<const char*, 1> kRiders{names::kBelt};

int lastStop(World& world) {
  // The glass count is also the last index, as one stop follows the glasses: with 4 glasses, stops
  // 0 to 3 are glasses and 4 is the machine.
  return static_cast<int>(catalogue(world).glassX.size());
}

}  // namespace

std::vector<float> toppingBeltStops(World& world) {
  // The glasses are not evenly spaced: each x is used as it stands.
  std::vector<float> stops = catalogue(world).glassX;
  stops.push_back(kCentreMachineX);
  return stops;
}

int& BeltControllerTopping::counterF() const {
  return run(world()).belts.topping;
}

void BeltControllerTopping::start() {
  counterF() = 0;
  setBeltButtons(world(), false, true);
}

void BeltControllerTopping::RightBtn() {
  counterF() += 1;
  if (counterF() >= 1 && counterF() <= lastStop(world())) moveTo(counterF());
}

void BeltControllerTopping::LeftBtn() {
  counterF() -= 1;
  if (counterF() >= 0 && counterF() < lastStop(world())) moveTo(counterF());
}

void BeltControllerTopping::moveTo(int station) {
  std::vector<float> stops = toppingBeltStops(world());
  // The belt only points into the local stops, which is enough because moveToStation reads the x
  // before it returns; the completion captures just the station number.
  BeltDef belt{names::kPositioningOfCake, stops, kToppingBeltY, kRiders};
  moveToStation(*this, belt, station,
                [this, station] { beltButtonsAt(world(), station, lastStop(world())); });
}

}  // namespace cake
