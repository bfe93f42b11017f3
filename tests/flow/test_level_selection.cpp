#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "flow/LevelTable.h"
#include "tests/flow/FlowDriver.h"
#include "tests/support/ShippedLevels.h"

using namespace cake;
using namespace cake::test;

namespace {

constexpr float kFrame = 1.0f / 60;

void expectLevelWritten(DriverSession& d, int level) {
  SCOPED_TRACE("level " + std::to_string(level));
  const LevelRow& r = *shippedLevels().row(level);
  Json p = d.prefs();
  EXPECT_EQ(p["ActiveLevel"], level);
  EXPECT_EQ(p["CakeShapLock"], r.CakeShapLock);
  EXPECT_EQ(p["CakeColorLock"], r.CakeColorLock);
  EXPECT_EQ(p["CakeCreamLock"], r.CakeCreamLock);
  EXPECT_EQ(p["ToppingLock"], r.ToppingLock);
  EXPECT_EQ(p["TopLock"], r.TopLock);
  EXPECT_EQ(d.get("SelectionScene.MyBtnNumber"), level);
  EXPECT_EQ(d.get("BtnLevel.TotleCustomer"), r.TotleCustomer);
  EXPECT_EQ(d.get("BtnLevel.LayerCounters"), r.LayerCounters);
  EXPECT_EQ(d.get("BtnLevel.TotalCakeLayer"), r.TotalCakeLayer);
  EXPECT_EQ(d.get("SelectionScene.TimerSet"), r.TimerSet);
}

TEST(LevelSelection, ButtonNOpensAtStoredLevelN) {
  struct Case {
    Json stored;  // "level" in the store, or null for never written
    int open;     // buttons 1 to open are open
  };
  const int last = shippedLevels().count();
  for (const Case& c :
       {Case{nullptr, 1}, Case{1, 1}, Case{6, 6}, Case{last, last}, Case{last + 25, last}}) {
    SCOPED_TRACE("stored level " + c.stored.dump());
    FlowSession d;
    loadWith(d, "SelectionScene", c.stored.is_null() ? Json::object() : Json{{"level", c.stored}});
    d.step();
    for (int n = 1; n <= last; ++n) {
      Json b = d.find("Level" + std::to_string(n));
      bool open = n <= c.open;
      EXPECT_EQ(b["button"]["interactable"], open) << n;
      bool locked =
          std::find(b["children"].begin(), b["children"].end(), "Lock") != b["children"].end();
      EXPECT_EQ(locked, !open) << n << ": the lock goes when it opens";
    }
  }
}

// Completed levels wear a tick; the next level to play (the stored "level") a highlight.
TEST(LevelSelection, CompletedTilesAreMarkedAndTheNextOneHighlighted) {
  FlowSession d;
  loadWith(d, "SelectionScene", {{"level", 4}});
  d.step();
  Json shownNow = d.send({{"op", "objects"}})["objects"];
  auto mark = [&](int n, const char* child) {
    std::string tile = "Level" + std::to_string(n);
    for (const Json& o : shownNow)
      if (o["name"] == child && o["parent"] == tile) return true;
    return false;
  };
  for (int n = 1; n <= shippedLevels().count(); ++n) {
    EXPECT_EQ(mark(n, "Done"), n < 4) << n;
    EXPECT_EQ(mark(n, "Glow"), n == 4) << n;
  }
}

TEST(LevelSelection, ALowLevelAfterAHighOneWritesItsOwnRow) {
  FlowSession d;
  loadWith(d, "SelectionScene", {{"level", 15}, {"Demo", 1}});
  d.step(60);
  ASSERT_TRUE(chooseLevel(d, 9));
  expectLevelWritten(d, 9);
  loadWith(d, "SelectionScene", {});
  d.step(60);
  ASSERT_TRUE(chooseLevel(d, 2));
  expectLevelWritten(d, 2);
}

float barWidth(DriverSession& d) {
  Json bounds = d.find("Bar")["sprite"]["bounds"];
  return bounds["max"][0].get<float>() - bounds["min"][0].get<float>();
}

// The bar grows by the frame's seconds from its content width and hands over in the frame
// after it passes 6.99194, whatever the frame rate.
TEST(LevelSelection, TheFullBarHandsOverInTheNextFrame) {
  for (float dt : {kFrame, 0.25f, 2.0f}) {
    SCOPED_TRACE("frames of " + std::to_string(dt) + " s");
    DriverSession d;  // adverts on: the full bar shows the interstitial loaded at the start
    loadWith(d, "SelectionScene", {{"level", 15}});
    d.step(60);
    EXPECT_FALSE(shown(d, "Fill"));
    const float start = barWidth(d);
    d.send({{"op", "tap"}, {"handler", "SelectionScene.SelectLevel"}, {"arg", 3}});
    EXPECT_TRUE(shown(d, "Fill"));
    // A second level cannot be chosen while loading.
    Json second = d.send({{"op", "tap"}, {"handler", "SelectionScene.SelectLevel"}, {"arg", 5}});
    EXPECT_TRUE(second["hit"].is_null()) << "a disabled button takes no touch";
    EXPECT_EQ(d.find("Level5")["button"]["enabled"], false);
    EXPECT_EQ(d.get("SelectionScene.MyBtnNumber"), 3);
    float width = start + 3 * kFrame;  // the press frame and the two frames of the second tap
    int frames = 0;
    while (width <= 6.99194f) {
      width += dt;
      ++frames;
    }
    if (frames > 0) d.send({{"op", "step"}, {"frames", frames}, {"dt", dt}});
    EXPECT_EQ(d.scene(), "SelectionScene");
    EXPECT_NEAR(barWidth(d), width, 1e-3);
    d.send({{"op", "step"}, {"dt", dt}});
    EXPECT_EQ(d.scene(), "CustomerOrder");
    EXPECT_EQ(d.send({{"op", "ads"}})["state"]["interstitial"], "showing");
    expectLevelWritten(d, 3);
  }
}

// The bar's content width lets a chosen level start in about a second and a half of play.
TEST(LevelSelection, AChosenLevelStartsInAboutASecondAndAHalf) {
  FlowSession d;
  loadWith(d, "SelectionScene", {});
  d.step(60);
  d.send({{"op", "tap"}, {"handler", "SelectionScene.SelectLevel"}, {"arg", 1}});
  int frames = 1;  // the press
  for (; frames < 600 && d.scene() == "SelectionScene"; ++frames) d.step();
  EXPECT_NEAR(frames * kFrame, 1.5f, 0.1f);
}

TEST(LevelSelection, AHomeButtonPressedThreeTimesChangesSceneOnce) {
  FlowSession d;
  loadWith(d, "SelectionScene", {});
  d.step(60);
  d.tapName("HomeBtn");  // frame 0: the press
  EXPECT_EQ(d.get("GoToNextSceneDirect.stop"), true);
  d.step(40);
  d.tapName("HomeBtn");
  d.step(40);
  d.tapName("HomeBtn");  // frame 84
  d.step(30);
  EXPECT_EQ(d.scene(), "SelectionScene") << "two seconds of waiting after the first press";
  ASSERT_TRUE(d.stepUntilScene("MainMenu", 20)) << "the later presses did not restart the wait";
  d.step();
  d.tapName("ConsentBtn");
  d.step(300);
  EXPECT_EQ(d.scene(), "MainMenu");
  EXPECT_TRUE(shown(d, "ConsentPanel")) << "the main menu was not loaded a second time";
}

}  // namespace
