/*
 * Leaves the registry as it is: the serving registration has an empty body.
 */
#include "serving/ServingClasses.h"

#include "platform/Registry.h"

namespace cake {

void registerServingClasses(Registry&) {}

}  // namespace cake
