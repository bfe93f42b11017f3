#pragma once

#include <array>

namespace cake::names {

/// Objects of the customer order scene that its code finds by name (the carried-over ones are
/// in CarriedObjects.h).
inline constexpr const char* kDemandPopup = "Demand popup";  ///< the customer's speech bubble

/// The names above that the scene file (with its includes) must have: the content check.
inline constexpr std::array kCustomerOrderLookups{kDemandPopup};

/// Made at run time, so in no scene file: the order display's pictures.
inline constexpr const char* kOrderLayer = "Cake";  ///< + the layer index, from 0
inline constexpr const char* kOrderTopping = "Topping";
inline constexpr const char* kOrderCenterTopping = "CenterTopping";

}  // namespace cake::names
