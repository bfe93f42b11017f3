/*
 * Clears the few objects that outlive scene loads, found by name; goHome does this first, then
 * asks for the main menu.
 */
#include "flow/CarriedObjects.h"

#include "flow/SceneNames.h"
#include "platform/World.h"

namespace cake {

void dropCarriedObjects(World& world) {
  for (const char* name :
       {names::kTimerCanvas, names::kCakeOrder, names::kColliderMold, names::kBelt})
    if (Object* o = world.find(name)) {
      o->setParent(nullptr);
      world.destroy(*o);
    }
}

void goHome(World& world) {
  dropCarriedObjects(world);
  world.loadScene(scenes::kMainMenu);
}

}  // namespace cake
