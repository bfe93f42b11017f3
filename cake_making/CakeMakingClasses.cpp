/*
 * Keeps the cake making registration call, which adds no class.
 */
#include "cake_making/CakeMakingClasses.h"

#include "platform/Registry.h"

namespace cake {

void registerCakeMakingClasses(Registry&) {}

}  // namespace cake
