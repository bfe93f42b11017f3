#pragma once

#include <array>

namespace cake::names {

/// Objects of the packing scene that its code finds by name (the box, the ribbon and the choice
/// buttons are shared: stations/common/SharedNames.h, stations/belts/BeltNames.h).
inline constexpr const char* kBeltControllerPacking = "BeltControllerPacking";  ///< the belt

/// The names above that the scene file (with its includes) must have: the content check.
inline constexpr std::array kPackingLookups{kBeltControllerPacking};

}  // namespace cake::names
