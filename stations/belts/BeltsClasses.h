#pragma once

namespace cake {

class Registry;

/// Registers the behaviour classes of this folder with their fields and operations.
void registerBeltsClasses(Registry& registry);

}  // namespace cake
