#pragma once

namespace cake {

class Registry;

/// Registers the behaviour classes of this folder with their fields and operations.
void registerServicesClasses(Registry& registry);

}  // namespace cake

namespace cake {

class World;

/// Installs the simulated ad network, set up from content/settings.json, in a new world.
void installAdNetwork(World& world);

}  // namespace cake
