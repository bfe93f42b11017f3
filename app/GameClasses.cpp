#include "app/GameClasses.h"

#include "platform/Registry.h"
#include "platform/World.h"

namespace cake {

void registerGameClasses(Registry&) {}

void installGameServices(World&) {}

}  // namespace cake
