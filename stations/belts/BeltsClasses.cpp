#include "stations/belts/BeltsClasses.h"

#include "platform/Registry.h"
#include "stations/belts/BeltController.h"
#include "stations/belts/BeltControllerTopping.h"

namespace cake {

void registerBeltsClasses(Registry& registry) {
  registry.add<BeltController>("BeltController")
      .classField("counterF", &BeltController::counterF)
      .operation("RightBtn", &BeltController::RightBtn)
      .operation("LeftBtn", &BeltController::LeftBtn);
  registry.add<BeltControllerTopping>("BeltControllerTopping")
      .classField("counterF", &BeltControllerTopping::counterF)
      .operation("RightBtn", &BeltControllerTopping::RightBtn)
      .operation("LeftBtn", &BeltControllerTopping::LeftBtn);
}

}  // namespace cake
