#pragma once

#include <array>
#include <cstddef>

namespace cake {

/// One row of the level table: what a level asks of the player and what the machines offer.
struct LevelRow {
  int TotleCustomer;   ///< customers to serve
  int LayerCounters;   ///< cake layers in each order
  int TotalCakeLayer;  ///< index of the top layer (layers - 1)
  float TimerSet;      ///< seconds per customer order
  int CakeShapLock;    ///< mould shapes on offer
  int CakeColorLock;   ///< cake colours on offer
  int CakeCreamLock;   ///< creams on offer
  int ToppingLock;     ///< toppings on offer
  int TopLock;         ///< centre toppings on offer
};

/// The fifteen levels, level 1 first. The game's whole per-level tuning.
inline constexpr std::array<LevelRow, 15> kLevelTable{{
    {2, 1, 0, 60, 1, 1, 2, 2, 1},
    {2, 1, 0, 60, 2, 2, 2, 2, 2},
    {3, 1, 0, 60, 2, 2, 2, 2, 2},
    {2, 2, 1, 120, 2, 3, 3, 2, 2},
    {3, 2, 1, 120, 2, 3, 3, 3, 2},
    {3, 2, 1, 120, 3, 3, 3, 3, 3},
    {3, 2, 1, 120, 3, 4, 3, 3, 3},
    {4, 2, 1, 120, 3, 4, 3, 3, 3},
    {5, 2, 1, 120, 3, 4, 4, 3, 3},
    {3, 3, 2, 180, 3, 4, 4, 3, 3},
    {3, 3, 2, 180, 3, 4, 4, 4, 3},
    {4, 3, 2, 180, 3, 5, 4, 4, 3},
    {4, 3, 2, 180, 3, 5, 5, 5, 5},
    {5, 3, 2, 180, 3, 5, 5, 5, 5},
    {5, 3, 2, 180, 3, 5, 5, 5, 5},
}};

/// The row of level 1 to 15, or null for any other number (the table is not copied).
inline const LevelRow* levelRow(int level) {
  if (level < 1 || level > static_cast<int>(kLevelTable.size())) return nullptr;
  return &kLevelTable[static_cast<std::size_t>(level - 1)];
}

}  // namespace cake
