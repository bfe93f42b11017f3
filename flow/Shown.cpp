/*
 * Switches an object's active state through its handle, skipping handles that resolve to nothing.
 */
#include "flow/Shown.h"

#include "platform/World.h"

namespace cake {

void setShown(World& world, ObjectHandle object, bool shown) {
  if (Object* o = world.get(object)) o->setActive(shown);
}

}  // namespace cake
