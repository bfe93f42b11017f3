#include "app/LevelLimits.h"

#include "stations/cake_making/LayerTable.h"
#include "stations/topping/ToppingNames.h"

namespace cake {

namespace {
int count(const NumberedNames& row) {
  return row.last - row.first + 1;
}
}  // namespace

LevelLimits levelLimits() {
  LevelLimits l;
  l.layers = static_cast<int>(kLayers.size());
  l.molds = kMolds;
  l.colors = kColors;
  l.creams = kCreams;
  l.toppings = count(names::kGlasses);
  l.centreToppings = count(names::kCentreCovers);
  return l;
}

}  // namespace cake
