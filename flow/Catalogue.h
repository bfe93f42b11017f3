#pragma once

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/SceneLoader.h"

namespace cake {

class World;

/// The kinds of item the machines offer and the orders draw from, in the catalogue's order.
enum class ItemKind { Shapes, Colours, Creams, Toppings, CentreToppings, Boxes, Ribbons };
inline constexpr int kItemKinds = 7;

/// The catalogue's key of a kind ("shapes", "centreToppings", ...).
const char* kindKey(ItemKind kind);

/// The item catalogue (content/catalogue.json): how many items of each kind there are, the
/// number of each kind's first item, and the per-item facts the code uses. An item's number is
/// its kind's first number plus its place in the list; the same number names the same picture in
/// every scene.
struct Catalogue {
  struct Kind {
    int first = 0;       ///< the number of the first item
    int count = 0;       ///< how many items (the plain one not counted)
    bool plain = false;  ///< the kind has a plain item, number first - 1 (boxes, ribbons)
  };
  std::array<Kind, kItemKinds> kinds{};
  std::vector<float> glassX;                 ///< each topping's glass x, by topping
  std::vector<std::array<float, 3>> creamY;  ///< each shape's cream height, by layer

  const Kind& of(ItemKind kind) const { return kinds[static_cast<size_t>(kind)]; }
  /// How many items of the kind there are.
  int count(ItemKind kind) const { return of(kind).count; }
  /// The number of the kind's first item.
  int first(ItemKind kind) const { return of(kind).first; }
  /// The number of the kind's last item (first - 1 when it has none).
  int last(ItemKind kind) const { return first(kind) + count(kind) - 1; }
  /// True when n numbers an item of the kind (or its plain item).
  bool has(ItemKind kind, int n) const {
    return n >= first(kind) - (of(kind).plain ? 1 : 0) && n <= last(kind);
  }
};

/// The catalogue file, relative to the content folder.
inline constexpr const char* kCatalogueFile = "catalogue.json";

/// Reads and checks a catalogue document: every kind present with its "first" and "items",
/// every item with the keys of its kind, each of the right type. The first error names the
/// file, the item ("toppings item 2") and the key; nothing is filled in then.
std::optional<ContentError> readCatalogue(const nlohmann::json& doc, Catalogue& out);

/// Reads the catalogue file of a content folder: readCatalogue's errors, or that the file is
/// missing or not JSON.
std::optional<ContentError> readCatalogueFile(const std::string& contentDir, Catalogue& out,
                                              nlohmann::json* doc = nullptr);

/// Reads the world's catalogue from its content folder (once) and hands its tables to the
/// world's scene loader; the catalogue's error, if it has one (every kind is empty then).
std::optional<ContentError> installCatalogue(World& world);

/// The world's catalogue, read from its content folder on first use. The content check has
/// refused a bad one before any scene runs; should it be bad all the same, every kind is empty.
const Catalogue& catalogue(World& world);

/// How many items of its kind one of the five unlock keys ("ToppingLock", ...) can open: the
/// most a level may unlock. 0 for any other key.
int itemsUnderLock(const Catalogue& catalogue, const char* lockKey);

/// The rows the scene loader repeats objects over, one table a kind, each item with its
/// catalogue keys and "number" (its number), "index" (its place, from 0) and "nth" (its place,
/// from 1); a topping also has "canvasX", its glass's x on the reference canvas.
nlohmann::json loaderTables(const nlohmann::json& doc, const Catalogue& catalogue);

}  // namespace cake
