/*
 * Reads the item catalogue from JSON, checks it and hands it to the rest of the game. One table of
 * rules describes the kinds of item, and the checks, the reading and the rows for the scene loader
 * all walk it. The whole document is checked before the catalogue is filled from it, so the
 * reading code can convert without asking again. Each world keeps one result, made by
 * installCatalogue on the first call; later calls get the same catalogue or the same error.
 */
#include "flow/Catalogue.h"

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "flow/ProgressKeys.h"
#include "platform/FileBytes.h"
#include "platform/View.h"
#include "platform/World.h"

namespace cake {

using nlohmann::json;

namespace {

// The work scenes' camera shows this many world units from the bottom to the top.
constexpr double kViewHeight = 6.0;

enum class Type { Text, Colour, Number, Numbers3 };

struct KeyRule {
  const char* key;
  Type type;
};

struct KindRule {
  ItemKind kind;
  const char* key;
  std::vector<KeyRule> itemKeys;
  bool plain;  // has a plain item, number first - 1
  int first;   // the number the store, the orders and the picture paths count this kind from
};

// The order of the rows is the order of the checks, so it decides which kind's error is reported
// first. A new kind needs a row here before its key is accepted in the file.
const std::vector<KindRule>& rules() {
  static const std::vector<KindRule> all{
      {ItemKind::Shapes, "shapes", {{"name", Type::Text}, {"creamY", Type::Numbers3}}, false, 1},
      {ItemKind::Colours, "colours", {{"name", Type::Text}, {"colour", Type::Colour}}, false, 0},
      {ItemKind::Creams, "creams", {{"name", Type::Text}, {"colour", Type::Colour}}, false, 0},
      {ItemKind::Toppings,
       "toppings",
       {{"name", Type::Text},
        {"plaque", Type::Colour},
        {"pattern", Type::Colour},
        {"look", Type::Text},
        {"glassX", Type::Number}},
       false,
       0},
      {ItemKind::CentreToppings,
       "centreToppings",
       {{"name", Type::Text}, {"look", Type::Text}},
       false,
       0},
      {ItemKind::Boxes, "boxes", {{"name", Type::Text}, {"colour", Type::Colour}}, true, 1},
      {ItemKind::Ribbons, "ribbons", {{"name", Type::Text}, {"colour", Type::Colour}}, true, 1},
  };
  return all;
}

bool isColour(const json& v) {
  if (!v.is_string()) return false;
  const std::string& s = v.get_ref<const std::string&>();
  if (s.size() != 7 || s[0] != '#') return false;
  // The cast is needed since isxdigit is undefined for a negative char, which a byte above 127 can
  // be.
  for (size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

// A number of world units a scene can hold (and a float too).
bool inScene(const json& v) {
  return v.is_number() && std::fabs(v.get<double>()) <= 100;
}

// What is wrong with a value of that type, or nothing.
std::string typeError(const json& v, Type type) {
  switch (type) {
    case Type::Text:
      return v.is_string() && !v.get_ref<const std::string&>().empty() ? "" : "expected a name";
    case Type::Colour:
      return isColour(v) ? "" : "expected a colour \"#RRGGBB\"";
    case Type::Number:
      return inScene(v) ? "" : "expected a number of world units (-100 to 100)";
    case Type::Numbers3:
      if (!v.is_array() || v.size() != 3) return "expected three numbers, one a layer";
      for (const auto& x : v)
        if (!inScene(x)) return "expected three numbers of world units (-100 to 100), one a layer";
      return "";
  }
  return "";
}

ContentError error(std::string item, std::string key, std::string message) {
  return {kCatalogueFile, std::move(item), std::move(key), std::move(message)};
}

std::optional<ContentError> checkItem(const json& item, const KindRule& rule,
                                      const std::string& where) {
  if (!item.is_object()) return error(where, "", "expected an object");
  // Required keys come first, so a misspelt key is reported as missing under its right name, not
  // as unknown.
  for (const auto& k : rule.itemKeys) {
    if (!item.contains(k.key)) return error(where, k.key, "missing");
    if (std::string e = typeError(item[k.key], k.type); !e.empty()) return error(where, k.key, e);
  }
  for (auto it = item.begin(); it != item.end(); ++it) {
    bool known = false;
    for (const auto& k : rule.itemKeys) known = known || it.key() == k.key;
    if (!known) return error(where, it.key(), "unknown key");
  }
  return std::nullopt;
}

std::optional<ContentError> checkKind(const json& doc, const KindRule& rule) {
  if (!doc.contains(rule.key)) return error(rule.key, "", "missing");
  const json& kind = doc[rule.key];
  if (!kind.is_object()) return error(rule.key, "", "expected an object");
  // A plain entry is known only for kinds that have one: under shapes it is an unknown key.
  for (auto it = kind.begin(); it != kind.end(); ++it)
    if (it.key() != "first" && it.key() != "items" && !(rule.plain && it.key() == "plain"))
      return error(rule.key, it.key(), "unknown key");
  if (!kind.contains("first")) return error(rule.key, "first", "missing");
  // The type is tested before the value, so 1.0 is refused where 1 is expected.
  if (!kind["first"].is_number_integer() || kind["first"].get<long long>() != rule.first)
    return error(rule.key, "first",
                 "expected " + std::to_string(rule.first) + " (the number the game counts " +
                     rule.key + " from)");
  if (!kind.contains("items")) return error(rule.key, "items", "missing");
  const json& items = kind["items"];
  if (!items.is_array() || items.empty())
    return error(rule.key, "items", "expected a list of items");
  if (items.size() > 99) return error(rule.key, "items", "more than 99 items");
  if (rule.plain) {
    if (!kind.contains("plain")) return error(rule.key, "plain", "missing");
    if (auto e = checkItem(kind["plain"], rule, std::string(rule.key) + " plain")) return e;
  }
  // Items are named from 0 in messages, whatever number the kind counts from; checkCatalogue names
  // them the same way.
  for (size_t i = 0; i < items.size(); ++i)
    if (auto e = checkItem(items[i], rule, std::string(rule.key) + " item " + std::to_string(i)))
      return e;
  return std::nullopt;
}

}  // namespace

const char* kindKey(ItemKind kind) {
  for (const auto& r : rules())
    if (r.kind == kind) return r.key;
  return "";
}

// Fills out only when the whole document passes; on an error it is left as it was.
std::optional<ContentError> readCatalogue(const json& doc, Catalogue& out) {
  if (!doc.is_object()) return error("", "", "expected a JSON object");
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    bool known = it.key() == "numbering";
    for (const auto& r : rules()) known = known || it.key() == r.key;
    if (!known) return error(it.key(), "", "unknown kind");
  }
  for (const auto& r : rules())
    if (auto e = checkKind(doc, r)) return e;
  const json& toppings = doc["toppings"]["items"];
  // checkKind has already proved each glassX a number. Equal places are refused too: after -1, 0,
  // 0 the error names item 2.
  for (size_t i = 1; i < toppings.size(); ++i)
    if (toppings[i]["glassX"].get<double>() <= toppings[i - 1]["glassX"].get<double>())
      return error("toppings item " + std::to_string(i), "glassX",
                   "the glasses stand left to right: expected more than the glass before");

  Catalogue c;
  for (const auto& r : rules()) {
    Catalogue::Kind& k = c.kinds[static_cast<size_t>(r.kind)];
    k.first = doc[r.key]["first"].get<int>();
    k.count = static_cast<int>(doc[r.key]["items"].size());
    k.plain = r.plain;
  }
  for (const auto& t : toppings) c.glassX.push_back(t["glassX"].get<float>());
  for (const auto& s : doc["shapes"]["items"])
    c.creamY.push_back(
        {s["creamY"][0].get<float>(), s["creamY"][1].get<float>(), s["creamY"][2].get<float>()});
  out = std::move(c);
  return std::nullopt;
}

std::optional<ContentError> readCatalogueFile(const std::string& contentDir, Catalogue& out,
                                              json* doc) {
  std::optional<std::string> text = readFileBytes(contentDir + "/" + kCatalogueFile);
  if (!text) return error("", "", "file not found (the game's items are listed there)");
  // With exceptions off, a syntax error gives a discarded value instead of a throw.
  json parsed = json::parse(*text, nullptr, false);
  if (parsed.is_discarded()) return error("", "", "malformed JSON");
  if (auto e = readCatalogue(parsed, out)) return e;
  // Moved last, after readCatalogue has copied what it needs; a null doc means that the caller
  // does not want the JSON.
  if (doc) *doc = std::move(parsed);
  return std::nullopt;
}

namespace {

// The world's catalogue, read once.
struct CatalogueState {
  bool read = false;
  std::optional<ContentError> error;
  Catalogue catalogue;
};

}  // namespace

std::optional<ContentError> installCatalogue(World& world) {
  CatalogueState& s = world.state<CatalogueState>();
  if (!s.read) {
    // Set before the read, so a failed read is remembered too and the file is not opened again.
    s.read = true;
    json doc;
    s.error = readCatalogueFile(world.resources().root(), s.catalogue, &doc);
    // The loader gets its tables only after a good read; after a bad one the catalogue is a fresh
    // default one.
    if (s.error)
      s.catalogue = {};
    else
      world.loader().setTables(loaderTables(doc, s.catalogue));
  }
  return s.error;
}

// Reads the file on first use. An error is dropped here, so a caller that must know of it calls
// installCatalogue.
const Catalogue& catalogue(World& world) {
  installCatalogue(world);
  return world.state<CatalogueState>().catalogue;
}

// Compares the key's text, not its address. A key outside the table gives 0, and boxes and ribbons
// have no key in it.
int itemsUnderLock(const Catalogue& catalogue, const char* lockKey) {
  static constexpr std::array<std::pair<const char*, ItemKind>, 5> kLocks{{
      {keys::kCakeShapLock, ItemKind::Shapes},
      {keys::kCakeColorLock, ItemKind::Colours},
      {keys::kCakeCreamLock, ItemKind::Creams},
      {keys::kToppingLock, ItemKind::Toppings},
      {keys::kTopLock, ItemKind::CentreToppings},
  }};
  for (const auto& [key, kind] : kLocks)
    if (std::strcmp(key, lockKey) == 0) return catalogue.count(kind);
  return 0;
}

// Gives the scene loader one list of rows a kind: each item's own keys plus three counts. The
// third box has number 3, index 2 and nth 3, while the third topping has number 2, since toppings
// count from 0. The plain item gets no row.
json loaderTables(const json& doc, const Catalogue& catalogue) {
  json tables = json::object();
  for (const auto& r : rules()) {
    const Catalogue::Kind& k = catalogue.of(r.kind);
    json rows = json::array();
    int index = 0;
    for (const auto& item : doc[r.key]["items"]) {
      json row = item;
      row["number"] = k.first + index;
      row["index"] = index;
      row["nth"] = index + 1;
      if (item.contains("glassX")) {
        // The glass's x on the reference canvas, to a tenth of a pixel as the canvas is laid out.
        double perUnit = kRefHeight / kViewHeight;
        // Multiplying by ten around the rounding keeps one decimal: 123.44 pixels becomes 1234.4,
        // then 1234, then 123.4.
        row["canvasX"] = std::round(item["glassX"].get<double>() * perUnit * 10) / 10;
      }
      rows.push_back(std::move(row));
      ++index;
    }
    tables[r.key] = std::move(rows);
  }
  return tables;
}

}  // namespace cake
