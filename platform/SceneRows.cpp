/*
 * Expands the object lists of a content document against a set of tables. expandRows hands each
 * list to expandList, which rebuilds it in order: a plain object is filled, its children are
 * expanded in turn and it is moved across, while an object with "repeat" goes to expandRepeat for
 * one copy per row. Filler does the text work for both, with a row or without one. The first error
 * stops everything and leaves the document partly moved out, so it must not be used after one.
 */
#include "platform/SceneRows.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace cake {

using nlohmann::json;

namespace {

// The '#' is for row counts. Any other character, such as a space or a quote, ends the key, so "{a
// b}" stays plain text.
bool keyChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '#';
}

// A row value as it reads inside a longer string: integers without a decimal point.
std::string asText(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_float()) {
    double d = v.get<double>();
    // Whole numbers print as integers; only those an integer holds are cast.
    if (std::fabs(d) < 1e15 && d == std::trunc(d)) return std::to_string(static_cast<long long>(d));
  }
  // Fractions, JSON integers and booleans print as JSON does: 2.5 gives "2.5". Strings were
  // returned above because dump would put quotes round them.
  return v.dump();
}

class Filler {
 public:
  Filler(const json& tables, std::string object) : tables_(tables), object_(std::move(object)) {}

  // Fills every "{key}" of v from row (null outside a repeat: only "{#TABLE}" is filled).
  std::optional<RowsError> fill(json& v, const json* row, const std::string& field) {
    if (v.is_string()) return fillString(v, row, field);
    // Tested before the walk into members, because the whole object is replaced by one number.
    if (v.is_object() && v.contains("rows")) return fillLength(v, field);
    if (v.is_array()) {
      for (auto& x : v)
        if (auto e = fill(x, row, field)) return e;
    } else if (v.is_object()) {
      // Only the outermost key is kept as the field, so an error deep inside "position" is
      // reported under "position".
      for (auto it = v.begin(); it != v.end(); ++it)
        if (auto e = fill(it.value(), row, field.empty() ? it.key() : field)) return e;
    }
    return std::nullopt;
  }

 private:
  // The value of a key: a table's row count for "#TABLE", else the row's value.
  std::optional<json> value(const std::string& key, const json* row, std::string& why) const {
    // The key is not empty here: fillString refuses "{}" and fillLength puts '#' in front.
    if (key[0] == '#') {
      std::string table = key.substr(1);
      if (!tables_.contains(table) || !tables_[table].is_array()) {
        why = "no table '" + table + "' to count";
        return std::nullopt;
      }
      return json(tables_[table].size());
    }
    // why stays empty, which tells fillString to keep the text rather than report an error.
    if (!row) return std::nullopt;
    if (!row->contains(key)) {
      why = "the rows have no '" + key + "'";
      return std::nullopt;
    }
    return (*row)[key];
  }

  // {"rows": TABLE, "each": d, "plus": p}: a length that holds a table's rows, d apiece.
  std::optional<RowsError> fillLength(json& v, const std::string& field) {
    for (auto it = v.begin(); it != v.end(); ++it)
      if (it.key() != "rows" && it.key() != "each" && it.key() != "plus")
        return RowsError{object_, field, "a length by rows: unknown key '" + it.key() + "'"};
    if (!v["rows"].is_string() || !v.contains("each") || !v["each"].is_number() ||
        (v.contains("plus") && !v["plus"].is_number()))
      return RowsError{object_, field, "a length by rows: expected {\"rows\", \"each\", \"plus\"}"};
    std::string why;
    std::optional<json> n = value("#" + v["rows"].get<std::string>(), nullptr, why);
    if (!n) return RowsError{object_, field, why};
    // With 4 rows, "each" 1.5 and "plus" 2 the length is 4 * 1.5 + 2 = 8. It is worked out before
    // v, which holds the inputs, is overwritten.
    double length = n->get<double>() * v["each"].get<double>() + v.value("plus", 0.0);
    v = length;
    return std::nullopt;
  }

  // Scans s from left to right and builds the result in out, so text that came from a row is not
  // scanned for keys again. "Level {n} of {#L}" with n = 2 and 5 rows in L becomes "Level 2 of 5".
  std::optional<RowsError> fillString(json& v, const json* row, const std::string& field) {
    const std::string s = v.get<std::string>();
    std::string out;
    size_t i = 0;
    bool changed = false;
    while (i < s.size()) {
      size_t open = s.find('{', i);
      if (open == std::string::npos) break;
      size_t close = open + 1;
      while (close < s.size() && keyChar(s[close])) ++close;
      // Not a key: keep the brace as text and go on just after it. In "{{n}" the first brace stays
      // and "{n}" is still filled.
      if (close == open + 1 || close >= s.size() || s[close] != '}') {
        out += s.substr(i, open + 1 - i);
        i = open + 1;
        continue;
      }
      std::string key = s.substr(open + 1, close - open - 1);
      std::string why;
      std::optional<json> val = value(key, row, why);
      if (!val) {
        if (!why.empty()) return RowsError{object_, field, why};
        out += s.substr(i, close + 1 - i);  // not a row key outside a repeat: text as it is
        i = close + 1;
        continue;
      }
      if (open == 0 && close == s.size() - 1) {
        v = *val;  // the whole string: the value itself, of its own type
        return std::nullopt;
      }
      out += s.substr(i, open - i) + asText(*val);
      i = close + 1;
      changed = true;
    }
    // Without a replacement v is left as it was; otherwise the text after the last key is added.
    if (changed) v = out + s.substr(i);
    return std::nullopt;
  }

  const json& tables_;
  std::string object_;
};

std::string nameOf(const json& obj) {
  return obj.is_object() && obj.contains("name") && obj["name"].is_string()
             ? obj["name"].get<std::string>()
             : std::string();
}

// Looks at the object and down its "children" only; a "repeat" under some other key does not
// count.
bool containsRepeat(const json& obj) {
  if (!obj.is_object()) return false;
  if (obj.contains("repeat")) return true;
  if (obj.contains("children") && obj["children"].is_array())
    for (const auto& c : obj["children"])
      if (containsRepeat(c)) return true;
  return false;
}

// Moves a row's copy along the spread by its place, centred on the object's own position.
std::optional<RowsError> spreadOut(json& copy, const json& spread, size_t i, size_t n) {
  // An object without a position is spread around the origin.
  json pos = copy.value("position", json::array({0, 0, 0}));
  if (!pos.is_array() || pos.size() < 2 || pos.size() > 3)
    return RowsError{nameOf(copy), "position", "expected [x, y] or [x, y, z] to spread"};
  // Three rows get the places -1, 0 and 1; four rows get -1.5, -0.5, 0.5 and 1.5.
  double place = static_cast<double>(i) - (static_cast<double>(n) - 1) / 2;
  for (size_t k = 0; k < pos.size(); ++k) {
    if (!pos[k].is_number())
      return RowsError{nameOf(copy), "position", "expected numbers to spread"};
    // An axis that the spread leaves out does not move: place -1 with spread [2, 0] takes [1, 1,
    // 5] to [-1, 1, 5].
    double d = k < spread.size() ? spread[k].get<double>() : 0;
    pos[k] = pos[k].get<double>() + place * d;
  }
  copy["position"] = pos;
  return std::nullopt;
}

std::optional<RowsError> expandList(json& list, const json& tables);

// Appends the copies to out and leaves obj as it is. A table with no rows adds nothing, so the
// object disappears from the list.
std::optional<RowsError> expandRepeat(const json& obj, const json& tables, json& out) {
  std::string name = nameOf(obj);
  const json& repeat = obj["repeat"];
  std::string table;
  json spread;
  if (repeat.is_string()) {
    table = repeat.get<std::string>();
  } else if (repeat.is_object() && repeat.contains("table") && repeat["table"].is_string()) {
    table = repeat["table"].get<std::string>();
    for (auto it = repeat.begin(); it != repeat.end(); ++it)
      if (it.key() != "table" && it.key() != "spread")
        return RowsError{name, "repeat", "unknown key '" + it.key() + "'"};
    if (repeat.contains("spread")) {
      spread = repeat["spread"];
      bool ok = spread.is_array() && !spread.empty() && spread.size() <= 3;
      for (const auto& d : spread) ok = ok && d.is_number();
      if (!ok) return RowsError{name, "repeat.spread", "expected [dx, dy] or [dx, dy, dz]"};
    }
  } else {
    return RowsError{name, "repeat", "expected a table name or {\"table\", \"spread\"}"};
  }
  if (!tables.contains(table) || !tables[table].is_array())
    return RowsError{name, "repeat", "no table '" + table + "'"};
  json body = obj;
  // The object's own "repeat" goes first, so that containsRepeat finds only those of its children.
  body.erase("repeat");
  if (containsRepeat(body)) return RowsError{name, "repeat", "a repeat inside a repeat"};
  const json& rows = tables[table];
  for (size_t i = 0; i < rows.size(); ++i) {
    json copy = body;
    Filler filler(tables, name);
    // Filled before spreading, so the position may itself come from the row.
    if (auto e = filler.fill(copy, &rows[i], "")) return e;
    if (!spread.is_null())
      if (auto e = spreadOut(copy, spread, i, rows.size())) return e;
    out.push_back(std::move(copy));
  }
  return std::nullopt;
}

std::optional<RowsError> expandList(json& list, const json& tables) {
  if (!list.is_array()) return std::nullopt;  // the loader reports the shape of the file
  json out = json::array();
  for (auto& obj : list) {
    if (obj.is_object() && obj.contains("repeat")) {
      if (auto e = expandRepeat(obj, tables, out)) return e;
      // The copies need no further pass: their children were filled from the same row and hold no
      // repeats.
      continue;
    }
    Filler filler(tables, nameOf(obj));
    // This also walks the children. With no row, the "{key}" texts of a repeat further down stay
    // in place until expandRepeat fills them.
    if (auto e = filler.fill(obj, nullptr, "")) return e;
    if (obj.is_object() && obj.contains("children"))
      if (auto e = expandList(obj["children"], tables)) return e;
    out.push_back(std::move(obj));
  }
  list = std::move(out);
  return std::nullopt;
}

}  // namespace

std::optional<RowsError> expandRows(json& doc, const json& tables) {
  if (!doc.is_object()) return std::nullopt;
  for (const char* key : {"templates", "objects"})
    if (doc.contains(key))
      if (auto e = expandList(doc[key], tables)) return e;
  return std::nullopt;
}

}  // namespace cake
