#pragma once

#include <string>

namespace cake {

class World;

/// Switches a machine object's tap handler (its MachineBtns) and its tap area (collider) on or
/// off together. A missing object is left alone.
void switchMachine(World& world, const std::string& name, bool on);

}  // namespace cake
