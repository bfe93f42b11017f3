#pragma once

#include <array>

#include "stations/common/NumberedNames.h"

namespace cake::names {

/// Objects of the shared work effect (content/templates/WorkEffect) that the stations find by
/// name.
inline constexpr const char* kTaskParit = "TaskParit";  ///< placed where a machine works
inline constexpr const char* kPress = "Press";          ///< the sound of a machine head pressing
inline constexpr const char* kOkSound = "OkSound";      ///< the sound of a machine tapped
inline constexpr NumberedNames kTaskBursts{"TaskP", 1, 15};  ///< particle bursts
inline constexpr NumberedNames kFrontSounds{"Front", 1, 11};
inline constexpr NumberedNames kTaskSounds{"Task", 1, 11};

/// The names above that a scene including it (with its includes) must have: the content check.
inline constexpr std::array kWorkEffectLookups{kTaskParit, kPress, kOkSound};
inline constexpr std::array kWorkEffectRows{kTaskBursts, kFrontSounds, kTaskSounds};

}  // namespace cake::names
