#include "flow/FlowClasses.h"

#include "platform/Registry.h"

namespace cake {

void registerFlowClasses(Registry&) {}

}  // namespace cake
