// The item catalogue as the game reads it, and its check: a fault names catalogue.json, the item
// and the key.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/GameClasses.h"
#include "flow/Catalogue.h"
#include "flow/ProgressKeys.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "tests/support/TestWorld.h"

namespace cake {
namespace {

using Json = nlohmann::json;

// Parses the file again on each call, so a test may damage its document without touching another
// test's.
Json shipped() {
  return Json::parse(std::ifstream(std::string(CAKE_SOURCE_DIR) + "/content/catalogue.json"));
}

// readCatalogue returns a fault or nothing, so success is an optional without a value. It is
// asserted because the indexing below needs filled tables.
TEST(Catalogue, ReadsTheShippedItems) {
  Catalogue c;
  ASSERT_FALSE(readCatalogue(shipped(), c).has_value());
  EXPECT_EQ(c.first(ItemKind::Shapes), 1);
  EXPECT_EQ(c.first(ItemKind::Toppings), 0);
  EXPECT_EQ(c.first(ItemKind::Boxes), 1);
  // Boxes count from 1, yet 0 is accepted as well; toppings start at 0 and have nothing below it.
  EXPECT_TRUE(c.has(ItemKind::Boxes, 0)) << "the plain box, before a choice";
  EXPECT_FALSE(c.has(ItemKind::Toppings, -1));
  ASSERT_EQ(c.glassX.size(), size_t(c.count(ItemKind::Toppings)));
  EXPECT_FLOAT_EQ(c.glassX[0], -3.31f);
  ASSERT_EQ(c.creamY.size(), size_t(c.count(ItemKind::Shapes)));
  EXPECT_FLOAT_EQ(c.creamY[1][1], 0.379f) << "a square mould's second layer";
  // The count is looked up by the lock's progress key, and a key that locks no items gives 0.
  EXPECT_EQ(itemsUnderLock(c, keys::kToppingLock), c.count(ItemKind::Toppings));
  EXPECT_EQ(itemsUnderLock(c, keys::kCakeShapLock), c.count(ItemKind::Shapes));
  EXPECT_EQ(itemsUnderLock(c, "coin"), 0);
}

TEST(Catalogue, GivesTheLoaderARowAnItemWithItsNumberAndPlaces) {
  Json doc = shipped();
  Catalogue c;
  ASSERT_FALSE(readCatalogue(doc, c).has_value());
  Json t = loaderTables(doc, c);
  // An item's number is its row index plus the kind's first number, while nth is always the index
  // plus one. Row 2 of the shapes is number 3 (first is 1); row 3 of the toppings is number 3
  // (first is 0) but nth 4.
  EXPECT_EQ(t["shapes"][2]["number"], 3);
  EXPECT_EQ(t["shapes"][2]["index"], 2);
  EXPECT_EQ(t["boxes"][0]["number"], 1);
  EXPECT_EQ(t["boxes"][0]["nth"], 1);
  EXPECT_EQ(t["toppings"][3]["number"], 3);
  EXPECT_EQ(t["toppings"][3]["nth"], 4);
  EXPECT_DOUBLE_EQ(t["toppings"][0]["canvasX"].get<double>(), -551.7) << "-3.31 world units";
}

// The topping scene makes a glass, a station button and a lock cover an item, and the centre
// machine's button after the last glass's.
TEST(Catalogue, MakesTheToppingScenesRowsAnItem) {
  // The classes are registered before the world is built on the registry, and the registry is
  // declared first so that it outlives the world.
  Registry registry;
  registerGameClasses(registry);
  test::TestWorld w(registry, test::TestWorld::shippedContent());
  ASSERT_EQ(w->loadSceneNow("ToppingScene"), "");
  const Catalogue& c = catalogue(*w);
  // The item number t also indexes glassX, which works because the toppings start at 0.
  for (int t = c.first(ItemKind::Toppings); t <= c.last(ItemKind::Toppings); ++t) {
    Object* glass = w->find("Glass" + std::to_string(t));
    ASSERT_NE(glass, nullptr) << t;
    EXPECT_FLOAT_EQ(glass->position().x, c.glassX[size_t(t)]);
    ASSERT_NE(w->find("TBtn" + std::to_string(t)), nullptr);
    // The button passes its topping's number as the click argument, so the names and the arguments
    // must stay in step.
    EXPECT_EQ(w->find("TBtn" + std::to_string(t))->button->onClick.at(0).arg, t);
    // Each cover but the first: a fresh store opens one topping as the scene starts.
    if (t > 0) {
      // Covers are numbered one above their topping: topping 1 lies under ToppingLockBg2.
      EXPECT_NE(w->find("ToppingLockBg" + std::to_string(t + 1)), nullptr) << t;
    }
  }
  // The centre machine's button takes the number after the last topping, so adding a topping to
  // the catalogue moves its name along.
  Object* centre = w->find("TBtn" + std::to_string(c.last(ItemKind::Toppings) + 1));
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ(centre->button->onClick.at(0).operation, "HandleBtn");
  EXPECT_EQ(w->find("Nozzle")->parent(), w->find("Glass0")) << "the nozzle starts at the first";
}

// One way to spoil the shipped catalogue, with the place the fault must then name.
struct BadCatalogue {
  const char* name;
  const char* pointer;  ///< where the fault goes
  Json value;           ///< what goes there (null: the key is removed)
  // Items are named by their zero-based position in the array, not by their game number:
  // /shapes/items/2 is "shapes item 2" although shapes count from 1.
  const char* item;
  const char* key;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace. A
// failure then prints the case name instead of the raw contents.
void PrintTo(const BadCatalogue& c, std::ostream* os) {
  *os << c.name;
}

class BadCatalogues : public ::testing::TestWithParam<BadCatalogue> {};

// Each case starts from the good document and changes one place, so the fault reported can only
// come from that change.
TEST_P(BadCatalogues, AreRefusedNamingTheItemAndTheKey) {
  const BadCatalogue& c = GetParam();
  Json doc = shipped();
  Json::json_pointer at(c.pointer);
  // Null stands for removal, so a case can't put a literal null in the document. Erasing goes
  // through the parent, since a JSON pointer's last part is the key to drop there.
  if (c.value.is_null())
    doc[at.parent_pointer()].erase(at.back());
  else
    doc[at] = c.value;
  Catalogue out;
  // A marker value: had the reader filled the output before finding the fault, 42 would be gone.
  out.kinds[0].count = 42;
  auto e = readCatalogue(doc, out);
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->file, "catalogue.json");
  EXPECT_EQ(e->object, c.item) << e->text();
  EXPECT_EQ(e->field, c.key) << e->text();
  EXPECT_EQ(out.kinds[0].count, 42) << "nothing is filled in from a bad catalogue";
}

// Some values are well-formed JSON and still refused: "-2.5" is text where a number belongs, 1e300
// is a number no scene could hold, and #FF0000 is a colour under a kind that takes none. The case
// names become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCatalogues,
    ::testing::Values(
        BadCatalogue{"MissingKind", "/creams", nullptr, "creams", ""},
        BadCatalogue{"UnknownKind", "/sprinkles", Json::object(), "sprinkles", ""},
        BadCatalogue{"MissingItems", "/ribbons/items", nullptr, "ribbons", "items"},
        BadCatalogue{"NoItems", "/colours/items", Json::array(), "colours", "items"},
        BadCatalogue{"MissingFirst", "/toppings/first", nullptr, "toppings", "first"},
        BadCatalogue{"FirstOffTheGamesNumbering", "/shapes/first", 0, "shapes", "first"},
        BadCatalogue{"FirstNotANumber", "/colours/first", "0", "colours", "first"},
        BadCatalogue{"MissingKey", "/toppings/items/2/glassX", nullptr, "toppings item 2",
                     "glassX"},
        BadCatalogue{"WrongType", "/toppings/items/1/glassX", "-2.5", "toppings item 1", "glassX"},
        BadCatalogue{"GlassOffTheScene", "/toppings/items/4/glassX", 1e300, "toppings item 4",
                     "glassX"},
        BadCatalogue{"NotAColour", "/creams/items/4/colour", "brown", "creams item 4", "colour"},
        BadCatalogue{"UnknownKey", "/centreToppings/items/0/colour", "#FF0000",
                     "centreToppings item 0", "colour"},
        BadCatalogue{"CreamHeightsNotOneALayer", "/shapes/items/2/creamY", Json::array({0, 0.3}),
                     "shapes item 2", "creamY"},
        BadCatalogue{"GlassesOutOfOrder", "/toppings/items/3/glassX", -2.0, "toppings item 3",
                     "glassX"},
        BadCatalogue{"MissingPlainBox", "/boxes/plain", nullptr, "boxes", "plain"},
        BadCatalogue{"PlainRibbonWithoutColour", "/ribbons/plain/colour", nullptr, "ribbons plain",
                     "colour"},
        BadCatalogue{"ItemNotAnObject", "/boxes/items/0", 7, "boxes item 0", ""}),
    [](const ::testing::TestParamInfo<BadCatalogue>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace cake
