#pragma once

namespace cake::names {

/// Objects that more than one work scene has and the stations find by name.
inline constexpr const char* kArrow = "Arrow";      ///< the hint arrow (cake making, serving)
inline constexpr const char* kLeftBtn = "LeftBtn";  ///< the belt buttons (every belt scene)
inline constexpr const char* kRightBtn = "RightBtn";
inline constexpr const char* kPackingBox = "PackingBox";  ///< the box (packing, serving)
inline constexpr const char* kRibbon = "Ribbon";          ///< the ribbon on it (packing, serving)
/// The small order display of the topping scene, tapped through the cake making machines'
/// handler (MachineBtns).
inline constexpr const char* kMiniDemand2 = "MiniDemand2";

}  // namespace cake::names
