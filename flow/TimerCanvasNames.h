#pragma once

#include <array>

namespace cake::names {

/// Objects of the shared clock (content/templates/TimerCanvas) that its code finds by name.
inline constexpr const char* kTimerCanvas = "TimerCanvas";  ///< the clock, carried to serving
inline constexpr const char* kTime = "Time";                ///< the clock text

/// The names above that a scene including it (with its includes) must have: the content check.
inline constexpr std::array kTimerCanvasLookups{kTimerCanvas, kTime};

}  // namespace cake::names
