#pragma once

#include <string>

#include "flow/OrderImages.h"
#include "stations/common/CakeChoices.h"

namespace cake {

/// An uncoloured mould on the belt, by mould number (0 to 2).
inline std::string moldImage(int mold) {
  return "CakeMaking/Moulding/Moulds on belt/M" + std::to_string(mold);
}

/// A coloured cake body, by mould number and colour: the order display's layer pictures. Its
/// resource name, "Shape" + colour, is how the cream machine knows a coloured mould.
inline std::string coloredImage(int mold, int color) {
  return cakeBodyImage(shapeOfMold(mold), color);
}

/// The resource name a mould coloured with `color` carries.
inline std::string coloredName(int color) {
  return "Shape" + std::to_string(color);
}

/// A cream on the carrier, by mould number and cream.
inline std::string creamImage(int mold, int cream) {
  return "CakeMaking/Creams/CreamShape" + std::to_string(shapeOfMold(mold)) + "/Cream" +
         std::to_string(cream);
}

/// A cream as the order display pictures it (the cream buttons show these).
inline std::string orderCreamImage(int mold, int cream) {
  return cakeCreamImage(shapeOfMold(mold), cream);
}

/// The cream machine's tank loaded with a cream.
inline std::string creamTankImage(int cream) {
  return "CakeMaking/Machines/L" + std::to_string(cream + 1);
}

}  // namespace cake
