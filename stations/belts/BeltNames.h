#pragma once

namespace cake::names {

/// Objects along the belts that the belts and their stations find by name.
inline constexpr const char* kBlock = "Block";  ///< rides with the mould carrier (cake making)
/// The cake making machines, which the tutorial switches machine by machine.
inline constexpr const char* kMoldBase = "MoldBase";
inline constexpr const char* kColorBase = "ColorBase";
inline constexpr const char* kCreamBaseChild = "CreamBaseChild";  ///< the cream machine's tap area
/// The topping belt's work piece: the stand the cake sits on.
inline constexpr const char* kPositioningOfCake = "PositioningOfCake";
/// The packing choice buttons, off while the box is away from the choice station.
inline constexpr const char* kSelectBoxBtn = "SelectBoxBtn";
inline constexpr const char* kSelectRibbonBtn = "SelectRibbonBtn";

}  // namespace cake::names
