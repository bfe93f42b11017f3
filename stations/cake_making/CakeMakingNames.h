#pragma once

#include <array>
#include <string>

#include "stations/cake_making/LayerTable.h"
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
/// The choice buttons of the three panels, a button a choice.
inline constexpr NumberedNames kMoldButtons{"Mold", 1, kMolds, "Btn"};
inline constexpr NumberedNames kCakeButtons{"Cake", 1, kColors, "Btn"};
inline constexpr NumberedNames kCreamButtons{"Cream", 1, kCreams, "Btn"};
/// The lock covers over the choices the store has not unlocked yet.
inline constexpr NumberedNames kMoldCovers{"MoldLockBg", 1, kMolds};
inline constexpr NumberedNames kCakeCovers{"CakeBgLock", 1, kColors};
inline constexpr NumberedNames kCreamCovers{"CreamLockBg", 1, kCreams};

/// The names above that the scene file (with its includes) must have: the content check.
inline constexpr std::array kCakeMakingLookups{kCakeMaking, kCreamBase,  kCreamMachineLayer,
                                               kNoSound,    kMiniDemand, kDustBin};
inline constexpr std::array kCakeMakingRows{kMoldButtons, kCakeButtons, kCreamButtons,
                                            kMoldCovers,  kCakeCovers,  kCreamCovers};

/// Made at run time, so in no scene file: a layer's mould, + the layer index.
inline constexpr const char* kMoldPiece = "Circle";

/// The button of a choice: buttons count from 1, choices from 0 ("Mold1Btn" passes 0).
inline std::string choiceButton(const NumberedNames& buttons, int choice) {
  return buttons(choice + 1);
}

}  // namespace cake::names
