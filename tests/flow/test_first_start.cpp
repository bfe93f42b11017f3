/*
 * Walks one fresh session through the whole first visit, from the main menu to cake making. The
 * steps depend on each other: every scene is reached by pressing the button the player would use,
 * and the stored values are read along the way. ASSERT is used where the rest would make no sense
 * after a failure.
 */
#include <gtest/gtest.h>

#include "tests/flow/FlowDriver.h"

using namespace cake::test;

namespace {

// A new player: the privacy notice, level 1, the customer and the tutorial order, then Next.
TEST(FirstStart, FromTheNoticeToTheCakeMakingScene) {
  FlowSession d;
  ASSERT_EQ(d.scene(), "MainMenu");
  EXPECT_EQ(pref(d, "ConsentSet"), 1) << "consent defaults to yes on the first start";
  EXPECT_TRUE(shown(d, "PrivacyBox"));
  // Stays false while the notice is open and turns true once it is accepted.
  EXPECT_EQ(d.get("MainMenu.ExitIsOk"), false);

  EXPECT_EQ(d.tapName("PrivacyOkBtn")["hit"], "PrivacyOkBtn");
  EXPECT_FALSE(shown(d, "PrivacyBox"));
  EXPECT_EQ(pref(d, "Privacy"), 1);
  EXPECT_EQ(d.get("MainMenu.ExitIsOk"), true);

  d.tapName("PlayBtn");
  ASSERT_TRUE(d.stepUntilScene("SelectionScene", 5));
  d.step();
  Json p = d.prefs();
  EXPECT_EQ(p["CakeShapLock"], 1);
  EXPECT_EQ(p["CakeColorLock"], 1);
  EXPECT_EQ(p["CakeCreamLock"], 2);
  EXPECT_EQ(p["ToppingLock"], 2);
  EXPECT_EQ(p["TopLock"], 1);
  EXPECT_FALSE(p.contains("level")) << "nothing is written before a level is completed";

  d.step(60);  // the buttons pop in
  EXPECT_EQ(d.find("Level1")["scale"], Json::array({1, 1, 1}));
  EXPECT_EQ(d.find("Level1")["children"], Json::array({"Number", "Done", "Glow"}))
      << "the lock is gone from the first level";
  EXPECT_EQ(d.find("Level2")["button"]["interactable"], false);
  ASSERT_TRUE(chooseLevel(d, 1));
  EXPECT_EQ(pref(d, "ActiveLevel"), 1);
  EXPECT_EQ(d.get("SelectionScene.TimerSet"), 60);

  // The customer walks in; the bubble and the order come at 1.2 s, Next half a second later.
  d.step(60);
  // The bubble exists from the start but is transparent, so its alpha is read instead of whether
  // it is active. At 60 frames a second the checks fall at 1.0 s, 1.33 s and 1.83 s, either side
  // of the order at 1.2 s and Next at 1.7 s.
  EXPECT_EQ(d.find("Demand popup")["sprite"]["tint"][3], 0);
  EXPECT_EQ(d.find("CakeOrder")["children"], Json::array());
  d.step(20);
  EXPECT_EQ(d.find("Demand popup")["sprite"]["tint"][3], 1);
  EXPECT_EQ(d.find("CakeOrder")["children"], Json::array({"Cake0", "Topping", "CenterTopping"}));
  EXPECT_EQ(d.get("TimeController.TimerStop"), true);
  EXPECT_FALSE(shown(d, "NextBtn"));
  d.step(30);
  ASSERT_TRUE(shown(d, "NextBtn"));
  EXPECT_EQ(d.get("CustomerOrder.CakeLayerShap"), Json::array({1}));
  EXPECT_EQ(d.get("CustomerOrder.CakeLayerColor"), Json::array({0}));

  d.tapName("NextBtn");
  ASSERT_TRUE(d.stepUntilScene("CakeMaking", 5));
  d.step();
  EXPECT_NE(d.find("TimerCanvas"), nullptr) << "the clock comes along";
  EXPECT_NE(d.find("CakeOrder"), nullptr) << "the order display comes along";
}

}  // namespace
