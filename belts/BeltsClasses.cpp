/*
 * Keeps the belts' registration call, which adds no class to the registry.
 */
#include "belts/BeltsClasses.h"

#include "platform/Registry.h"

namespace cake {

void registerBeltsClasses(Registry&) {}

}  // namespace cake
