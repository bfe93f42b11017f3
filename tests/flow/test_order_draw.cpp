#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "app/GameClasses.h"
#include "flow/Catalogue.h"
#include "flow/CustomerOrder.h"
#include "flow/LevelParameters.h"
#include "flow/ProgressKeys.h"
#include "flow/RunState.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "tests/support/ShippedCatalogue.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/TestWorld.h"

using namespace cake;
using cake::test::shippedLevels;
using cake::test::TestWorld;

namespace {

constexpr int kSeeds = 300;
constexpr int kCustomers = 5;  // the characters of the customer-order scene

// The unlock counts in the store while orders are drawn.
struct Counts {
  int shapes, colours, creams, toppings, centres;
};

struct DrawCase {
  const char* name;
  int level;      // level parameters from this row of the level table
  Counts stored;  // what the store holds
};

// The values one draw may give: [lo, hi], and the ones seen over all seeds.
struct Range {
  int lo, hi;
  std::set<int> seen;
  void add(int v) {
    EXPECT_GE(v, lo);
    EXPECT_LE(v, hi);
    seen.insert(v);
  }
  bool covered() const { return static_cast<int>(seen.size()) == hi - lo + 1; }
};

// A stored count of n offers n choices; 0 or less offers the first one only, and more than the
// catalogue's items offers them all.
Range choices(ItemKind kind, int count) {
  const Catalogue& items = cake::test::shippedCatalogue();
  int first = items.first(kind);
  return {first, first + std::clamp(count, 1, items.count(kind)) - 1, {}};
}

struct OrderDrawTest : ::testing::Test {
  Registry registry;
  OrderDrawTest() { registerGameClasses(registry); }
  static void store(World& w, const Counts& c) {
    w.prefs().setInt(keys::kDemo, 1);
    w.prefs().setInt(keys::kCakeShapLock, c.shapes);
    w.prefs().setInt(keys::kCakeColorLock, c.colours);
    w.prefs().setInt(keys::kCakeCreamLock, c.creams);
    w.prefs().setInt(keys::kToppingLock, c.toppings);
    w.prefs().setInt(keys::kTopLock, c.centres);
  }
  // The order of a bare customer-order controller with five customers, drawn with this seed
  // in its first frame.
  static void drawWith(TestWorld& w, uint64_t seed, std::vector<int>& colours,
                       std::vector<int>& creams) {
    w->random().reseed(seed);
    Object& scene = w->create("CustomerOrder");
    auto& order = scene.add<CustomerOrder>();
    for (int i = 0; i < kCustomers; ++i) {
      Object& customer = w->create("Customer");
      customer.setParent(&scene);
      order.Characters.push_back(customer.handle());
    }
    w.frames(1);
    colours = order.CakeShapColorList;
    creams = order.CakeCreamColorList;
    w->destroy(scene);
  }
  // Starts the real customer-order scene with this seed.
  static CustomerOrder& sceneWith(TestWorld& w, uint64_t seed) {
    w->random().reseed(seed);
    EXPECT_EQ(w->loadSceneNow("CustomerOrder"), "");
    w.frames(1);
    return *dynamic_cast<CustomerOrder*>(w->firstOfClass("CustomerOrder"));
  }
  static std::string content() { return std::string(CAKE_SOURCE_DIR) + "/content"; }
};

TEST_F(OrderDrawTest, DrawsStayWithinTheUnlockCountsAndReachEveryChoice) {
  const DrawCase cases[] = {
      {"level 1", 1, {1, 1, 2, 2, 1}},
      {"level 5", 5, {2, 3, 3, 3, 2}},
      {"level 10", 10, {3, 4, 4, 3, 3}},
      {"level 13", 13, {3, 5, 5, 5, 5}},
      {"counts of 0", 4, {0, 0, 0, 0, 0}},
      {"negative counts", 4, {-3, -1, -7, -2, -100}},
      {"counts beyond the items", 13, {4, 9, 6, 50, 1000}},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w(registry, content());
    store(*w, c.stored);
    const LevelRow& row = *shippedLevels().row(c.level);
    setLevelParameters(run(*w).level, row);
    const RunState::Order& order = run(*w).order;
    Range customer{0, kCustomers - 1, {}};
    Range shape = choices(ItemKind::Shapes, c.stored.shapes),
          colour = choices(ItemKind::Colours, c.stored.colours),
          cream = choices(ItemKind::Creams, c.stored.creams),
          topping = choices(ItemKind::Toppings, c.stored.toppings),
          centre = choices(ItemKind::CentreToppings, c.stored.centres);
    std::vector<int> colours, creams;
    for (int seed = 1; seed <= kSeeds; ++seed) {
      drawWith(w, uint64_t(seed), colours, creams);
      EXPECT_EQ(order.CakeCount, row.TotalCakeLayer);
      ASSERT_EQ(colours.size(), size_t(row.LayerCounters));
      ASSERT_EQ(creams.size(), size_t(row.LayerCounters));
      customer.add(order.CustomersNumber);
      shape.add(order.CakeShap);
      for (int v : colours) colour.add(v);
      for (int v : creams) cream.add(v);
      topping.add(order.CakeTopping);
      centre.add(order.CakeCenterTopping);
    }
    for (const Range* r : {&customer, &shape, &colour, &cream, &topping, &centre})
      EXPECT_TRUE(r->covered()) << "values " << r->lo << " to " << r->hi << ", " << r->seen.size()
                                << " seen";
  }
}

// An edited store with enormous counts draws among every item there is and serves an order the
// machines can make, every picture of it there.
TEST_F(OrderDrawTest, EnormousCountsStillServeAnOrderOfItemsThereAre) {
  TestWorld w(registry, content());
  store(*w, {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX});
  setLevelParameters(run(*w).level, *shippedLevels().row(10));
  const Catalogue& items = cake::test::shippedCatalogue();
  for (int seed = 1; seed <= 5; ++seed) {
    sceneWith(w, uint64_t(seed));
    const RunState::Order& order = run(*w).order;
    EXPECT_TRUE(items.has(ItemKind::Shapes, order.CakeShap)) << order.CakeShap;
    EXPECT_TRUE(items.has(ItemKind::Toppings, order.CakeTopping)) << order.CakeTopping;
    EXPECT_TRUE(items.has(ItemKind::CentreToppings, order.CakeCenterTopping));
    w.frames(90);
    EXPECT_EQ(order.CakeLayerColor.size(), 3u);
    for (int c : order.CakeLayerColor) EXPECT_TRUE(items.has(ItemKind::Colours, c)) << c;
    for (int c : order.CakeLayerCreamColor) EXPECT_TRUE(items.has(ItemKind::Creams, c)) << c;
    EXPECT_NE(w->find("Cake2"), nullptr);
  }
}

TEST_F(OrderDrawTest, EachLayersCreamIsDrawnTwoAboveTheOneBelow) {
  TestWorld w(registry, content());
  store(*w, {3, 4, 4, 3, 3});
  setLevelParameters(run(*w).level, *shippedLevels().row(10));
  CustomerOrder& order = sceneWith(w, 11);
  w.frames(90);
  ASSERT_EQ(order.Cake.size(), 3u);
  for (size_t i = 1; i < order.Cake.size(); ++i) {
    Object* below = w->get(order.Cake[i - 1]);
    Object* layer = w->get(order.Cake[i]);
    ASSERT_TRUE(below && layer);
    EXPECT_EQ(layer->child(0)->sprite->order, below->child(0)->sprite->order + 2) << i;
    EXPECT_EQ(layer->sprite->order, below->sprite->order + 2) << i;
  }
}

// Opened before any level was chosen in this run, in normal play and in the tutorial: the
// customer is served as in level 1, with level 1's clock.
TEST_F(OrderDrawTest, WithoutAChosenLevelTheOrderIsALevelOneOrder) {
  for (int demo : {1, 0}) {
    SCOPED_TRACE("Demo " + std::to_string(demo));
    TestWorld w(registry, content());
    store(*w, {3, 5, 5, 5, 5});
    w->prefs().setInt(keys::kDemo, demo);
    CustomerOrder& order = sceneWith(w, 7);
    const LevelRow& first = *shippedLevels().row(1);
    const RunState& r = run(*w);
    EXPECT_EQ(r.level.LayerCounters, first.LayerCounters);
    EXPECT_EQ(r.level.TotalCakeLayer, first.TotalCakeLayer);
    EXPECT_EQ(r.level.TotleCustomer, first.TotleCustomer);
    EXPECT_EQ(r.level.TimerSet, first.TimerSet);
    EXPECT_EQ(r.clock.Timer, first.TimerSet) << "the clock got the level's time";
    EXPECT_EQ(order.CakeShapColorList.size(), 1u);
    w.frames(90);
    EXPECT_EQ(r.order.CakeLayerShap.size(), 1u);
    EXPECT_NE(w->find("Cake0"), nullptr);
    EXPECT_TRUE(r.clock.TimerStop) << "the clock runs";
  }
}

}  // namespace
