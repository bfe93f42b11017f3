#pragma once

#include <string>

namespace cake {

/// Picture of box b, by the number its packing button passes.
inline std::string boxImage(int box) {
  return "PackingScene/Boxing Machine/Boxes/PackingBox" + std::to_string(box);
}

/// Picture of ribbon r, by the number its packing button passes.
inline std::string ribbonImage(int ribbon) {
  return "PackingScene/Boxing Machine/Ribbons/Ribbon" + std::to_string(ribbon);
}

}  // namespace cake
