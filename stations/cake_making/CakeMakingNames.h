#pragma once

#include <array>
#include <string>
#include <vector>

#include "flow/Catalogue.h"
#include "stations/common/NumberedNames.h"

namespace cake::names {

/// Objects of the cake making scene that its code finds by name (the machines' tap areas the
/// belt switches are in stations/belts/BeltNames.h).
inline constexpr const char* kCakeMaking = "CakeMaking";  ///< holds the scene's controller
inline constexpr const char* kCreamBase = "CreamBase";    ///< the cream machine's head
inline constexpr const char* kCreamMachineLayer = "CreamMachineLayer";  ///< the cream tank
inline constexpr const char* kNoSound = "NoSound";        ///< the sound of a refused choice
inline constexpr const char* kMiniDemand = "MiniDemand";  ///< the small order display
inline constexpr const char* kDustBin = "DustBin";
/// The choice buttons of the three panels, a button a choice (as many as the catalogue has).
inline NumberedNames moldButtons(const Catalogue& c) {
  return {"Mold", 1, c.count(ItemKind::Shapes), "Btn"};
}
inline NumberedNames cakeButtons(const Catalogue& c) {
  return {"Cake", 1, c.count(ItemKind::Colours), "Btn"};
}
inline NumberedNames creamButtons(const Catalogue& c) {
  return {"Cream", 1, c.count(ItemKind::Creams), "Btn"};
}
/// The lock covers over the choices the store has not unlocked yet.
inline NumberedNames moldCovers(const Catalogue& c) {
  return {"MoldLockBg", 1, c.count(ItemKind::Shapes)};
}
inline NumberedNames cakeCovers(const Catalogue& c) {
  return {"CakeBgLock", 1, c.count(ItemKind::Colours)};
}
inline NumberedNames creamCovers(const Catalogue& c) {
  return {"CreamLockBg", 1, c.count(ItemKind::Creams)};
}

/// The names above that the scene file (with its includes) must have: the content check.
inline constexpr std::array kCakeMakingLookups{kCakeMaking, kCreamBase,  kCreamMachineLayer,
                                               kNoSound,    kMiniDemand, kDustBin};
inline std::vector<NumberedNames> cakeMakingRows(const Catalogue& c) {
  return {moldButtons(c), cakeButtons(c), creamButtons(c),
          moldCovers(c),  cakeCovers(c),  creamCovers(c)};
}

/// Made at run time, so in no scene file: a layer's mould, + the layer index.
inline constexpr const char* kMoldPiece = "Circle";

/// The button of a choice: buttons count from 1, choices from 0 ("Mold1Btn" passes 0).
inline std::string choiceButton(const NumberedNames& buttons, int choice) {
  return buttons(choice + 1);
}

}  // namespace cake::names
