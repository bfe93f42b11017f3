#pragma once

#include <array>

namespace cake::names {

/// Objects of the main menu scene that its code finds by name.
inline constexpr const char* kTitleAnim = "TitleAnim";  ///< the animated title

/// The names above that the scene file (with its includes) must have: the content check.
inline constexpr std::array kMainMenuLookups{kTitleAnim};

}  // namespace cake::names
