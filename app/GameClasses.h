#pragma once

#include <string>
#include <vector>

namespace cake {

class Registry;
class World;

/// Registers every behaviour class of the game.
void registerGameClasses(Registry& registry);

/// The scenes the game loads by name; each must have its file.
std::vector<std::string> gameSceneNames();

/// Installs the game's services in a new world (the simulated ad network, its settings).
void installGameServices(World& world);

}  // namespace cake
