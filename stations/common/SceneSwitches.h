#pragma once

#include <initializer_list>
#include <string>

namespace cake {

class Object;
class World;

/// Makes the named on-screen button interactable or not; a missing one is skipped.
void setInteractable(World& world, const std::string& buttonName, bool on);

/// Puts the named object under parent (null: makes it a root object), keeping its world
/// position. Returns the object, or null when there is none of that name.
Object* putUnder(World& world, const std::string& name, Object* parent);

/// Destroys the first object of each name, at the end of the frame; missing ones are skipped.
void destroyNamed(World& world, std::initializer_list<const char*> names);

}  // namespace cake
