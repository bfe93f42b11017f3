#pragma once

#include <climits>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/SceneLoader.h"

namespace cake {

class World;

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

/// What the stations have to offer: no row may ask for more. Unknown (the game's own read,
/// which cannot see the stations) is unbounded; the content check knows them all.
struct LevelLimits {
  int layers = INT_MAX;          ///< cake layers a carrier holds
  int molds = INT_MAX;           ///< mould shapes
  int colors = INT_MAX;          ///< cake colours
  int creams = INT_MAX;          ///< creams
  int toppings = INT_MAX;        ///< topping glasses
  int centreToppings = INT_MAX;  ///< centre toppings
};

/// The level table, the game's whole per-level tuning: content/levels.json, an array of one
/// object per level, level 1 first, keyed by the column names ("Level", "TotleCustomer", ...).
class LevelTable {
 public:
  /// The file in the content folder.
  static constexpr const char* kFile = "levels.json";

  /// Reads a levels.json document into table, checking every row against limits; the first
  /// fault (naming levels.json, the row and the key), and table left empty, otherwise.
  static std::optional<ContentError> read(const nlohmann::json& doc, const LevelLimits& limits,
                                          LevelTable& table);
  /// Reads and checks the levels.json at path, as read does.
  static std::optional<ContentError> readFile(const std::string& path, const LevelLimits& limits,
                                              LevelTable& table);

  /// How many levels there are: they are numbered 1 to count().
  int count() const { return static_cast<int>(rows_.size()); }
  /// The row of level 1 to count(), or null for any other number (the table keeps it).
  const LevelRow* row(int level) const;

 private:
  std::vector<LevelRow> rows_;
};

/// The world's level table, read from its content's levels.json on first use. A file that
/// cannot be read gives an empty table and one error line (the content check stops the game's
/// start before that).
const LevelTable& levelTable(World& world);

/// The content check's part for the level table: the world's levels.json read against what
/// the stations offer; the first fault, or nothing.
std::optional<ContentError> checkLevelTable(World& world, const LevelLimits& limits);

}  // namespace cake
