#pragma once

#include <array>
#include <vector>

#include "flow/Catalogue.h"
#include "stations/common/NumberedNames.h"

namespace cake::names {

/// Objects of the topping scene that its code finds by name (the stand is in
/// stations/belts/BeltNames.h, the nozzle in services/ServicesNames.h).
inline constexpr const char* kToppingScene = "ToppingScene";  ///< holds the scene's controller
inline constexpr const char* kBox = "Box";                    ///< the centre-topping machine
/// The topping machines, by topping: a glass for each topping of the catalogue.
inline NumberedNames glasses(const Catalogue& c) {
  return {"Glass", c.first(ItemKind::Toppings), c.last(ItemKind::Toppings)};
}
/// The station buttons: each glass's, by topping, then the box's, the one after the last glass.
inline NumberedNames stationButtons(const Catalogue& c) {
  return {"TBtn", c.first(ItemKind::Toppings), c.last(ItemKind::Toppings) + 1};
}
/// Wobbles while its topping is ordered.
inline NumberedNames toppingHints(const Catalogue& c) {
  return {"T", c.first(ItemKind::Toppings), c.last(ItemKind::Toppings)};
}
/// The lock covers over the toppings and centre toppings the store has not unlocked yet.
inline NumberedNames toppingCovers(const Catalogue& c) {
  return {"ToppingLockBg", 1, c.count(ItemKind::Toppings)};
}
inline NumberedNames centreCovers(const Catalogue& c) {
  return {"TopCenterLockBg", 1, c.count(ItemKind::CentreToppings)};
}

/// The names above that the scene file (with its includes) must have: the content check.
inline constexpr std::array kToppingLookups{kToppingScene, kBox};
inline std::vector<NumberedNames> toppingRows(const Catalogue& c) {
  return {glasses(c), stationButtons(c), toppingHints(c), toppingCovers(c), centreCovers(c)};
}

/// Made at run time, so in no scene file.
inline constexpr const char* kMainTopping = "MainTopping";  ///< the cake's topping slot
inline constexpr const char* kMainTop = "MainTop";          ///< the cake's centre slot
inline constexpr const char* kDeco = "Deco";                ///< a topping in flight
inline constexpr const char* kTopCake = "TopCake";          ///< a centre topping in flight

}  // namespace cake::names
