#pragma once

namespace cake {

class Registry;
class World;

/// Registers the behaviour classes of this folder with their fields and operations, and the
/// simulated network's on-screen advert button.
void registerServicesClasses(Registry& registry);

/// Installs the simulated ad network, set up from content/settings.json, in a new world.
void installAdNetwork(World& world);

}  // namespace cake
