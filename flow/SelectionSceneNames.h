#pragma once

#include <array>

namespace cake::names {

/// Objects of the level selection scene that its code finds by name.
inline constexpr const char* kBar = "Bar";              ///< the loading bar, grown until it is full
inline constexpr const char* kLockedSound = "NoSound";  ///< the sound of a locked level tapped
inline constexpr const char* kDone = "Done";      ///< a level tile's child: the level is completed
inline constexpr const char* kGlow = "Glow";      ///< a level tile's child: the level to play next
inline constexpr const char* kNumber = "Number";  ///< a level tile's child: its level's number

/// The names above that the scene file (with its includes) must have: the content check.
inline constexpr std::array kSelectionSceneLookups{kBar, kLockedSound};
/// The names above that the level tile template must have (its children).
inline constexpr std::array kLevelTileLookups{kDone, kGlow, kNumber};

// Made at run time, so in no scene file:
/// A level tile placed from the template, + its level number.
inline constexpr const char* kLevelTile = "Level";

}  // namespace cake::names
