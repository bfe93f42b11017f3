/*
 * Small scene edits by object name that tolerate a missing object, so stations can call them
 * without looking first.
 */
#include "stations/common/SceneSwitches.h"

#include "platform/World.h"

namespace cake {

// An object that has no button component is skipped just like a missing one.
void setInteractable(World& world, const std::string& buttonName, bool on) {
  if (Object* o = world.find(buttonName); o && o->button) o->button->interactable = on;
}

Object* putUnder(World& world, const std::string& name, Object* parent) {
  Object* o = world.find(name);
  if (o) o->setParent(parent);
  return o;
}

void destroyNamed(World& world, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (Object* o = world.find(name)) world.destroy(*o);
}

}  // namespace cake
