// Two games in one process, each with its own run: what one world's scenes write, the other's
// never read.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameClasses.h"
#include "platform/Driver.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "tests/support/TestWorld.h"

namespace cake::test {
namespace {

using Json = nlohmann::json;

struct Game {
  explicit Game(Registry& registry)
      : tw(registry, std::string(CAKE_SOURCE_DIR) + "/content"), driver(*tw) {
    installGameServices(*tw);
  }
  Json get(const std::string& field) {
    Json a = driver.handle(Json{{"op", "get"}, {"field", field}}.dump());
    EXPECT_EQ(a["ok"], true) << field << ": " << a.dump();
    return a["value"];
  }
  // A failed load leaves only this function, as ASSERT returns from where it stands; the test
  // itself goes on.
  void load(const std::string& scene, int frames) {
    ASSERT_EQ(tw->loadSceneNow(scene), "");
    tw.frames(frames);
  }
  // Declared first because the driver is built from it: members are built in this order and
  // destroyed in reverse, so the world outlives the driver.
  TestWorld tw;
  Driver driver;
};

// The first world has an order and a running clock before the second is built, so a shared run
// would show up there. The second then chooses level 7 and the first is read again, which covers
// the other direction.
TEST(RunState, TwoWorldsInOneProcessDoNotShareARun) {
  Registry registry;
  registerGameClasses(registry);
  Game a(registry);
  a.tw->prefs().setInt("Demo", 1);
  a.load("CustomerOrder", 90);  // the order is drawn and shown, the clock runs
  ASSERT_EQ(a.get("CustomerOrder.CakeLayerTopping").size(), 1u);
  ASSERT_EQ(a.get("TimeController.TimerStop"), true);

  Game b(registry);
  EXPECT_EQ(b.get("CustomerOrder.CakeLayerTopping"), Json::array()) << "a new world, a new run";
  EXPECT_EQ(b.get("CustomerOrder.CakeLayerShap"), Json::array());
  // False in a world whose clock has not started; a running clock reads true.
  EXPECT_EQ(b.get("TimeController.TimerStop"), false);
  EXPECT_EQ(b.get("BtnLevel.LayerCounters"), 0);

  b.load("SelectionScene", 1);
  Behaviour* selection = b.tw->firstOfClass("SelectionScene");
  ASSERT_NE(selection, nullptr);
  ASSERT_TRUE(b.tw->call(*selection, "SelectLevel", 7));
  EXPECT_EQ(b.get("SelectionScene.MyBtnNumber"), 7);
  EXPECT_EQ(a.get("SelectionScene.MyBtnNumber"), 0) << "the other world chose no level";
  EXPECT_EQ(a.get("CustomerOrder.CakeLayerTopping").size(), 1u) << "nor lost its order";
}

}  // namespace
}  // namespace cake::test
