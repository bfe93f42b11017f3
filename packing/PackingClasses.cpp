/*
 * Registers nothing: the function body is empty and ignores the registry.
 */
#include "packing/PackingClasses.h"

#include "platform/Registry.h"

namespace cake {

void registerPackingClasses(Registry&) {}

}  // namespace cake
