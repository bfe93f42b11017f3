/*
 * Joins the parts of the game into what a program needs at start: its behaviour classes, its scene
 * names and its services. Classes are registered before the world is made from the registry.
 * Services go in next, before a scene loads or the catalogue is used.
 */
#include "app/GameClasses.h"

#include "flow/Catalogue.h"
#include "flow/FlowClasses.h"
#include "flow/SceneNames.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "services/PauseSettings.h"
#include "services/ServicesClasses.h"
#include "services/SoundToggle.h"
#include "stations/belts/BeltsClasses.h"
#include "stations/cake_making/CakeMakingClasses.h"
#include "stations/packing/PackingClasses.h"
#include "stations/serving/ServingClasses.h"
#include "stations/topping/ToppingClasses.h"

namespace cake {

void registerGameClasses(Registry& registry) {
  registerFlowClasses(registry);
  registerCakeMakingClasses(registry);
  registerBeltsClasses(registry);
  registerToppingClasses(registry);
  registerPackingClasses(registry);
  registerServingClasses(registry);
  registerServicesClasses(registry);
}

std::vector<std::string> gameSceneNames() {
  return {scenes::kMainMenu,    scenes::kSelectionScene, scenes::kCustomerOrder,
          scenes::kCakeMaking,  scenes::kToppingScene,   scenes::kPackingScene,
          scenes::kServingScene};
}

void installGameServices(World& world) {
  // An error is not lost here: the world keeps it, and checkCatalogue gets it from its own call.
  installCatalogue(world);  // before any scene: the scenes' item rows come from it
  installAdNetwork(world);
  installResumeOverlay(world);
  applyStoredSound(world);
}

}  // namespace cake
