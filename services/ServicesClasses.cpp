#include "services/ServicesClasses.h"

#include "platform/Registry.h"

namespace cake {

void registerServicesClasses(Registry&) {}

}  // namespace cake

namespace cake {

void installAdNetwork(World&) {}

}  // namespace cake
