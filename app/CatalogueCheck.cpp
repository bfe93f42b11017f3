/*
 * Checks that the item catalogue reads without an error and that a file exists for each picture
 * its items need. The catalogue is installed first, since the item numbers and the shape range
 * come from it. Each item's picture names are then gathered and looked up in the world's
 * resources, and the first one missing ends the check.
 */
#include "app/CatalogueCheck.h"

#include <string>
#include <vector>

#include "flow/Catalogue.h"
#include "flow/OrderImages.h"
#include "platform/World.h"
#include "stations/cake_making/LayerImages.h"
#include "stations/common/BoxImages.h"

namespace cake {

namespace {

// The pictures item n of a kind needs: its own, and for each shape those drawn in that shape.
std::vector<std::string> picturesOf(const Catalogue& c, ItemKind kind, int n) {
  std::vector<std::string> out;
  // Shapes are passed by their catalogue number, which starts at 1, so four shapes give s = 1 to
  // 4.
  auto eachShape = [&](auto picture) {
    for (int s = c.first(ItemKind::Shapes); s <= c.last(ItemKind::Shapes); ++s)
      out.push_back(picture(s));
  };
  switch (kind) {
    case ItemKind::Shapes:
      out.push_back(moldImage(n - c.first(ItemKind::Shapes)));
      break;
    case ItemKind::Colours:
      eachShape([n](int s) { return cakeBodyImage(s, n); });
      break;
    case ItemKind::Creams:
      out.push_back(creamTankImage(n));
      eachShape([n](int s) { return cakeCreamImage(s, n); });
      // creamImage takes the shape's index from 0, unlike cakeCreamImage above, so shape 1 becomes
      // 0.
      eachShape([&](int s) { return creamImage(s - c.first(ItemKind::Shapes), n); });
      break;
    case ItemKind::Toppings:
      eachShape([n](int s) { return toppingImage(s, n); });
      break;
    case ItemKind::CentreToppings:
      out.push_back(centerToppingImage(n));
      break;
    case ItemKind::Boxes:
      out.push_back(boxImage(n));
      break;
    case ItemKind::Ribbons:
      out.push_back(ribbonImage(n));
      break;
  }
  return out;
}

}  // namespace

std::optional<ContentError> checkCatalogue(World& world) {
  if (auto e = installCatalogue(world)) return e;
  const Catalogue& c = catalogue(world);
  for (int k = 0; k < kItemKinds; ++k) {
    auto kind = static_cast<ItemKind>(k);
    bool plain = c.of(kind).plain;
    // A plain item sits one below first: boxes count from 1, so theirs is n = 0 and is checked
    // too.
    for (int n = c.first(kind) - (plain ? 1 : 0); n <= c.last(kind); ++n) {
      std::string item =
          std::string(kindKey(kind)) +
          (plain && n < c.first(kind) ? " plain" : " item " + std::to_string(n - c.first(kind)));
      for (const std::string& picture : picturesOf(c, kind, n))
        if (!world.resources().imageFile(picture))
          return ContentError{
              kCatalogueFile, item, "",
              "no picture '" + picture + "' (python3 tools/assets/generate.py draws every item's)"};
    }
  }
  return std::nullopt;
}

}  // namespace cake
