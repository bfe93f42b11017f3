#pragma once

#include <array>

namespace cake::names {

/// Objects the effects find by name.
inline constexpr const char* kNozzle = "Nozzle";  ///< the topping nozzle the down arrow follows

/// The names above that the topping scene file must have: the content check.
inline constexpr std::array kServicesLookups{kNozzle};

}  // namespace cake::names
