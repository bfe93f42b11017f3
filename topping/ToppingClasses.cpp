/*
 * Supplies the topping module's registration hook, whose empty body adds nothing to the registry.
 */
#include "topping/ToppingClasses.h"

#include "platform/Registry.h"

namespace cake {

void registerToppingClasses(Registry&) {}

}  // namespace cake
