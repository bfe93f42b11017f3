#pragma once

#include <array>

namespace cake::names {

/// Objects of the level selection scene that its code finds by name.
inline constexpr const char* kBar = "Bar";    ///< the loading bar, grown until it is full
inline constexpr const char* kDone = "Done";  ///< a level tile's child: the level is completed
inline constexpr const char* kGlow = "Glow";  ///< a level tile's child: the level to play next

/// The names above that the scene file (with its includes) must have: the content check.
inline constexpr std::array kSelectionSceneLookups{kBar, kDone, kGlow};

}  // namespace cake::names
