#include "stations/common/MachineSwitch.h"

#include "platform/World.h"
#include "stations/cake_making/MachineBtns.h"

namespace cake {

void switchMachine(World& world, const std::string& name, bool on) {
  Object* o = world.find(name);
  if (!o) return;
  if (auto* handler = o->get<MachineBtns>()) handler->setEnabled(on);
  if (o->collider) o->collider->enabled = on;
}

}  // namespace cake
