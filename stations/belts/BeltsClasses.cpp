/*
 * Makes the cake making and topping belts known to the registry by class name, with their button
 * presses as named operations.
 */
#include "stations/belts/BeltsClasses.h"

#include "flow/RunState.h"
#include "platform/Registry.h"
#include "stations/belts/BeltController.h"
#include "stations/belts/BeltControllerTopping.h"

namespace cake {

void registerBeltsClasses(Registry& registry) {
  using Belts = RunState::Belts;
  // The behaviour has no counterF data member, so the name is bound to the run state field that
  // its counterF() returns.
  registry.add<BeltController>("BeltController")
      .stateField("counterF", &RunState::belts, &Belts::cakeMaking)
      .operation("RightBtn", &BeltController::RightBtn)
      .operation("LeftBtn", &BeltController::LeftBtn);
  registry.add<BeltControllerTopping>("BeltControllerTopping")
      .stateField("counterF", &RunState::belts, &Belts::topping)
      .operation("RightBtn", &BeltControllerTopping::RightBtn)
      .operation("LeftBtn", &BeltControllerTopping::LeftBtn);
}

}  // namespace cake
