#pragma once

#include <string>

#include "flow/Catalogue.h"

namespace cake::test {

/// The shipped content's item catalogue, read once: what tests count items by.
inline const Catalogue& shippedCatalogue() {
  static const Catalogue c = [] {
    Catalogue out;
    readCatalogueFile(std::string(CAKE_SOURCE_DIR) + "/content", out);
    return out;
  }();
  return c;
}

/// The topping scene's station button of the centre-topping machine: the one after the last
/// glass's.
inline std::string centreMachineButton() {
  return "TBtn" + std::to_string(shippedCatalogue().last(ItemKind::Toppings) + 1);
}

}  // namespace cake::test
