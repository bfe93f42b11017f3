/*
 * Plays from level selection to the customer's order and checks what is drawn up and shown there.
 * Each test starts its own session, and serve() takes it to the point where the display is
 * complete; the checks then read script fields and scene objects through the driver. The tests
 * cover the fixed tutorial order, the stacking of a three-layer cake, and what replaying or going
 * home does to the clock and the display.
 */
#include <gtest/gtest.h>

#include "tests/flow/FlowDriver.h"

using namespace cake::test;

namespace {

// At 60 frames a second 1.2 s is 72 frames, so 80 leaves a few to spare.
constexpr int kOrderShown = 80;  // frames until the order display is complete (1.2 s)

Json world(DriverSession& d, const std::string& name) {
  return d.find(name)["world"];
}

// Counts inactive objects too, so a hidden duplicate is also found.
int count(DriverSession& d, const std::string& name) {
  Json answer = d.send({{"op", "objects"}, {"active_only", false}});
  int n = 0;
  for (const auto& o : answer["objects"]) n += o["name"] == name;
  return n;
}

// Serves the first customer of a level chosen at level selection.
void serve(FlowSession& d, int level, int demo) {
  // Stored progress is the same whatever level is pressed, so cases differ only in the level, the
  // seed and Demo.
  loadWith(d, "SelectionScene", {{"level", 15}, {"Demo", demo}});
  d.step(60);
  ASSERT_TRUE(chooseLevel(d, level));
  d.step(kOrderShown);
}

// Demo 0 selects the tutorial order. Level and seed both change between rounds, so a random draw
// would be unlikely to pass all three. CakeCount is the index of the last layer: 0 here means one
// layer.
TEST(CustomerOrder, TheTutorialOrderWhateverTheLevel) {
  for (int level : {1, 10, 15}) {
    SCOPED_TRACE("level " + std::to_string(level));
    FlowSession d{uint64_t(level)};
    serve(d, level, 0);
    EXPECT_EQ(d.get("CustomerOrder.CakeCount"), 0);
    EXPECT_EQ(d.get("CustomerOrder.CakeLayerShap"), Json::array({1}));
    EXPECT_EQ(d.get("CustomerOrder.CakeLayerColor"), Json::array({0}));
    EXPECT_EQ(d.get("CustomerOrder.CakeLayerCreamColor"), Json::array({0}));
    EXPECT_EQ(d.get("CustomerOrder.CakeLayerTopping"), Json::array({0}));
    EXPECT_EQ(d.get("CustomerOrder.CakeLayerTopTopping"), Json::array({0}));
    EXPECT_EQ(d.find("CakeOrder")["children"], Json::array({"Cake0", "Topping", "CenterTopping"}));
  }
}

// With Cake0 at height y, Cake2 is at y + 0.6, Topping at y + 0.8 and CenterTopping at y + 0.7.
// Drawing orders rise by 2 per layer, so Cake2 is 4 above Cake0.
TEST(CustomerOrder, LevelTenStacksThreeLayersEachDrawnTwoAbove) {
  FlowSession d(3);
  serve(d, 10, 1);
  EXPECT_EQ(d.get("CustomerOrder.CakeCount"), 2);
  for (const char* list : {"CakeLayerShap", "CakeLayerColor", "CakeLayerCreamColor"})
    EXPECT_EQ(d.get(std::string("CustomerOrder.") + list).size(), 3u) << list;
  for (const auto& colour : d.get("CustomerOrder.CakeLayerColor")) EXPECT_LT(colour, 4);
  EXPECT_EQ(d.get("CustomerOrder.CakeLayerTopping").size(), 1u);
  EXPECT_EQ(d.get("CustomerOrder.CakeLayerTopTopping").size(), 1u);
  EXPECT_EQ(d.find("CakeOrder")["children"],
            Json::array({"Cake0", "Cake1", "Cake2", "Topping", "CenterTopping"}));
  for (int i = 1; i <= 2; ++i) {
    std::string below = "Cake" + std::to_string(i - 1), layer = "Cake" + std::to_string(i);
    EXPECT_NEAR(world(d, layer)[1].get<float>(), world(d, below)[1].get<float>() + 0.3f, 1e-4);
    EXPECT_EQ(d.find(layer)["sprite"]["order"].get<int>(),
              d.find(below)["sprite"]["order"].get<int>() + 2);
  }
  float top = world(d, "Cake2")[1].get<float>();
  EXPECT_NEAR(world(d, "Topping")[0].get<float>(), 0.6039999f, 1e-6);
  EXPECT_NEAR(world(d, "Topping")[1].get<float>(), top + 0.2f, 1e-4);
  EXPECT_NEAR(world(d, "CenterTopping")[0].get<float>(), 0.6039999f, 1e-6);
  EXPECT_NEAR(world(d, "CenterTopping")[1].get<float>(), top + 0.1f, 1e-4);
}

TEST(CustomerOrder, ReplayDrawsANewOrderWithAFreshClock) {
  FlowSession d(5);
  serve(d, 5, 1);
  Json prefs = d.prefs();
  auto order = [&] {
    return Json{d.get("CustomerOrder.CustomersNumber"), d.get("CustomerOrder.CakeLayerColor"),
                d.get("CustomerOrder.CakeLayerCreamColor"), d.get("CustomerOrder.CakeTopping"),
                d.get("CustomerOrder.CakeCenterTopping")};
  };
  Json first = order();
  bool changed = false;
  // A new draw may repeat the first order by chance, so one different order in four replays is
  // enough.
  for (int replay = 0; replay < 4; ++replay) {
    d.step(40);  // the clock has been running
    d.tapName("ReplayBtn");
    d.step();  // the new scene starts
    EXPECT_EQ(d.scene(), "CustomerOrder");
    EXPECT_EQ(count(d, "TimerCanvas"), 1);
    EXPECT_EQ(count(d, "CakeOrder"), 1);
    EXPECT_EQ(d.find("CakeOrder")["children"], Json::array());
    EXPECT_EQ(d.get("TimeController.Timer"), 120) << "a replayed order gets the full time";
    // One frame was already stepped after the tap, which makes kOrderShown in all.
    d.step(kOrderShown - 1);
    changed = changed || order() != first;
    EXPECT_EQ(d.prefs(), prefs) << "the unlock counts stay as level selection wrote them";
    EXPECT_EQ(d.get("BtnLevel.LayerCounters"), 2);
  }
  EXPECT_TRUE(changed);
}

// Both objects outlive a change of scene on the way to cake making, so going home has to remove
// them. A missing object reads as null.
TEST(CustomerOrder, HomeDropsTheClockAndTheOrder) {
  FlowSession d;
  serve(d, 4, 1);
  d.tapName("HomeBtn");
  ASSERT_TRUE(d.stepUntilScene("MainMenu", 2));
  EXPECT_EQ(d.find("TimerCanvas"), nullptr);
  EXPECT_EQ(d.find("CakeOrder"), nullptr);
}

}  // namespace
