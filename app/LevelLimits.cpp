/*
 * Sets the upper bounds for level rows: the layer count is the size of kLayers, the other five are
 * item counts found by unlock key.
 */
#include "app/LevelLimits.h"

#include "flow/ProgressKeys.h"
#include "stations/cake_making/LayerTable.h"

namespace cake {

LevelLimits levelLimits(const Catalogue& items) {
  LevelLimits l;
  l.layers = static_cast<int>(kLayers.size());
  l.molds = itemsUnderLock(items, keys::kCakeShapLock);
  l.colors = itemsUnderLock(items, keys::kCakeColorLock);
  l.creams = itemsUnderLock(items, keys::kCakeCreamLock);
  l.toppings = itemsUnderLock(items, keys::kToppingLock);
  l.centreToppings = itemsUnderLock(items, keys::kTopLock);
  return l;
}

}  // namespace cake
