#pragma once

namespace cake {

class Registry;
class World;

/// Registers every behaviour class of the game.
void registerGameClasses(Registry& registry);

/// Installs the game's services in a new world (the simulated ad network, its settings).
void installGameServices(World& world);

}  // namespace cake
