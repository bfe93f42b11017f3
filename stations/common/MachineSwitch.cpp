/*
 * Handler and collider are switched independently of each other, so an object that has just one of
 * them still gets that one switched.
 */
#include "stations/common/MachineSwitch.h"

#include "platform/Behaviour.h"
#include "platform/World.h"

namespace cake {

void switchMachine(World& world, const std::string& name, bool on) {
  Object* o = world.find(name);
  if (!o) return;
  if (Behaviour* handler = o->getByClass("MachineBtns")) handler->setEnabled(on);
  if (o->collider) o->collider->enabled = on;
}

}  // namespace cake
