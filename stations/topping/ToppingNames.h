#pragma once

#include <array>

#include "stations/common/NumberedNames.h"

namespace cake::names {

/// Objects of the topping scene that its code finds by name (the stand is in
/// stations/belts/BeltNames.h, the nozzle in services/ServicesNames.h).
inline constexpr const char* kToppingScene = "ToppingScene";   ///< holds the scene's controller
inline constexpr const char* kBox = "Box";                     ///< the centre-topping machine
inline constexpr NumberedNames kGlasses{"Glass", 0, 4};        ///< the topping machines, by topping
inline constexpr NumberedNames kStationButtons{"TBtn", 0, 5};  ///< a glass's, then the box's
inline constexpr NumberedNames kToppingHints{"T", 0, 4};  ///< wobbles while its topping is ordered
/// The lock covers over the toppings and centre toppings the store has not unlocked yet.
inline constexpr NumberedNames kToppingCovers{"ToppingLockBg", 1, 5};
inline constexpr NumberedNames kCentreCovers{"TopCenterLockBg", 1, 5};

/// The names above that the scene file (with its includes) must have: the content check.
inline constexpr std::array kToppingLookups{kToppingScene, kBox};
inline constexpr std::array kToppingRows{kGlasses, kStationButtons, kToppingHints, kToppingCovers,
                                         kCentreCovers};

/// Made at run time, so in no scene file.
inline constexpr const char* kMainTopping = "MainTopping";  ///< the cake's topping slot
inline constexpr const char* kMainTop = "MainTop";          ///< the cake's centre slot
inline constexpr const char* kDeco = "Deco";                ///< a topping in flight
inline constexpr const char* kTopCake = "TopCake";          ///< a centre topping in flight

}  // namespace cake::names
