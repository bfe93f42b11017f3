/*
 * Turns levels.json into checked rows and keeps one table per world. A document goes from file to
 * text to JSON, then row by row through one list of columns that holds each key and its range; the
 * first fault ends the read and travels back as a ContentError. The game's own read sets no
 * station limits and logs a fault, while the content check passes real limits and returns it. Both
 * share the same path, so a rule added to readRow applies to both.
 */
#include "flow/LevelTable.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "platform/FileBytes.h"
#include "platform/World.h"

namespace cake {

namespace {

using Json = nlohmann::json;

// A level's customers and its clock: generous bounds that keep every sum inside an int and the
// clock inside its two minute digits.
constexpr int kMostCustomers = 99;
// 99 minutes and 59 seconds: 99 * 60 + 59 = 5999.
constexpr int kLongestTimer = 5999;

// One column of the table: its key, its range and, for a count of items, what it counts.
struct Column {
  const char* key;
  int least, most;
  const char* counted;  // null: a plain range
};

// Indexes both the column list and the values read from a row, so the order here must match the
// entries in columns(). kColumns stays last because it is the number of columns.
enum ColumnIndex {
  kLevelCol,
  kCustomers,
  kLayers,
  kTopLayer,
  kTimer,
  kShapes,
  kColours,
  kCreams,
  kToppings,
  kCentres,
  kColumns
};

// The top layer's index is one below the layer count: a limit of 4 layers allows indexes 0 to 3.
// An unbounded limit is passed on unchanged.
std::array<Column, kColumns> columns(const LevelLimits& l) {
  return {{
      {"Level", 1, INT_MAX, nullptr},
      {"TotleCustomer", 1, kMostCustomers, nullptr},
      {"LayerCounters", 1, l.layers, "cake layers a cake can have"},
      {"TotalCakeLayer", 0, l.layers == INT_MAX ? INT_MAX : l.layers - 1, nullptr},
      {"TimerSet", 1, kLongestTimer, nullptr},
      {"CakeShapLock", 1, l.molds, "mould shapes"},
      {"CakeColorLock", 1, l.colors, "cake colours"},
      {"CakeCreamLock", 1, l.creams, "creams"},
      {"ToppingLock", 1, l.toppings, "toppings"},
      {"TopLock", 1, l.centreToppings, "centre toppings"},
  }};
}

// Row numbers start at 1; row 0 means the fault concerns the whole document, and the row text is
// then left empty.
ContentError fault(int row, const std::string& key, std::string message) {
  return {LevelTable::kFile, row > 0 ? "row " + std::to_string(row) : "", key, std::move(message)};
}

// The row's values in column order, or the first fault.
std::optional<ContentError> readRow(const Json& j, int row, const LevelLimits& limits,
                                    std::array<int, kColumns>& v) {
  if (!j.is_object()) return fault(row, "", "expected an object keyed by the column names");
  const auto cols = columns(limits);
  // Unknown keys are looked for before missing ones, so a misspelt column is reported under the
  // spelling found in the file and not as the absence of the right one.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::none_of(cols.begin(), cols.end(), [&](const Column& c) { return it.key() == c.key; }))
      return fault(row, it.key(), "unknown key (a misspelt column?)");
  for (size_t i = 0; i < cols.size(); ++i) {
    const Column& c = cols[i];
    if (!j.contains(c.key)) return fault(row, c.key, "missing");
    const Json& x = j[c.key];
    // A number written with a fraction, even 60.0, is refused here, because the JSON library
    // stores it as floating point.
    if (!x.is_number_integer())
      return fault(row, c.key, "expected a whole number, not " + x.dump());
    // Kept as a wide integer first: a huge number is out of range, not wrapped.
    long long n = x.get<long long>();
    if (n < c.least)
      return fault(row, c.key, x.dump() + " is less than " + std::to_string(c.least));
    if (n > c.most)
      return fault(row, c.key,
                   x.dump() + " is more than " +
                       (c.counted ? "the " + std::to_string(c.most) + " " + c.counted + " there are"
                                  : std::to_string(c.most)));
    // The cast loses nothing: n now lies between two int bounds.
    v[i] = static_cast<int>(n);
  }
  // The position in the array decides the level, and the Level column only has to agree with it. A
  // third row that says 4 is a fault, so a deleted or swapped row is noticed.
  if (v[kLevelCol] != row)
    return fault(row, "Level",
                 std::to_string(v[kLevelCol]) + " where level " + std::to_string(row) +
                     " is due: levels are numbered 1, 2, 3 ... in order, without a gap");
  // Two columns describe the same cake and must agree: with LayerCounters 3, TotalCakeLayer has to
  // be 2.
  if (v[kTopLayer] != v[kLayers] - 1)
    return fault(row, "TotalCakeLayer",
                 "must be LayerCounters - 1 (" + std::to_string(v[kLayers] - 1) + ")");
  return std::nullopt;
}

// The table a world reads once.
struct LoadedLevels {
  bool read = false;
  LevelTable table;
};

}  // namespace

// Rows are collected in a local list and moved into the table only after the last one has passed,
// so a fault in row 5 does not leave rows 1 to 4 behind.
std::optional<ContentError> LevelTable::read(const Json& doc, const LevelLimits& limits,
                                             LevelTable& table) {
  table.rows_.clear();
  if (!doc.is_array() || doc.empty())
    return fault(0, "", "expected an array of level rows, level 1 first");
  std::vector<LevelRow> rows;
  for (size_t i = 0; i < doc.size(); ++i) {
    std::array<int, kColumns> v{};
    if (auto e = readRow(doc[i], static_cast<int>(i) + 1, limits, v)) return e;
    // Filled by position, so the order must follow the fields of LevelRow; two int fields swapped
    // there would still compile and mix up the values.
    rows.push_back({v[kCustomers], v[kLayers], v[kTopLayer], static_cast<float>(v[kTimer]),
                    v[kShapes], v[kColours], v[kCreams], v[kToppings], v[kCentres]});
  }
  table.rows_ = std::move(rows);
  return std::nullopt;
}

std::optional<ContentError> LevelTable::readFile(const std::string& path, const LevelLimits& limits,
                                                 LevelTable& table) {
  table.rows_.clear();
  std::optional<std::string> text = readFileBytes(path);
  if (!text) return fault(0, "", "file not found (the game cannot run without it)");
  // The last argument turns exceptions off: malformed text comes back as a discarded value, which
  // is tested next.
  Json doc = Json::parse(*text, nullptr, false);
  if (doc.is_discarded()) return fault(0, "", "malformed JSON");
  return read(doc, limits, table);
}

// Level 1 is at index 0. The pointer leads into the table's own vector, so it must not be kept
// across another read into the same table.
const LevelRow* LevelTable::row(int level) const {
  if (level < 1 || level > count()) return nullptr;
  return &rows_[static_cast<size_t>(level - 1)];
}

namespace {

// Reads the world's levels.json into table; the first fault, or nothing.
std::optional<ContentError> readContent(World& world, const LevelLimits& limits,
                                        LevelTable& table) {
  auto path = world.resources().file(LevelTable::kFile);
  if (!path) return fault(0, "", "file not found (the game cannot run without it)");
  return LevelTable::readFile(*path, limits, table);
}

}  // namespace

const LevelTable& levelTable(World& world) {
  LoadedLevels& loaded = world.state<LoadedLevels>();
  if (!loaded.read) {
    // Set before the attempt, so a missing or faulty file is not opened and logged again on every
    // later call.
    loaded.read = true;
    if (auto e = readContent(world, {}, loaded.table)) world.log().error(e->text());
  }
  return loaded.table;
}

// Reads into a table of its own, so the check neither fills nor replaces the one levelTable keeps
// for the world.
std::optional<ContentError> checkLevelTable(World& world, const LevelLimits& limits) {
  LevelTable table;
  return readContent(world, limits, table);
}

}  // namespace cake
