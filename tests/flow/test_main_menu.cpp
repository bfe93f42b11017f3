#include <gtest/gtest.h>

#include "tests/flow/FlowDriver.h"

using namespace cake::test;

namespace {

void holdBack(DriverSession& d, int frames) {
  d.send({{"op", "key"}, {"key", "back"}, {"frames", frames}});
}

TEST(MainMenu, TheBackKeyOpensTheExitPopupOnceTheNoticeIsRead) {
  FlowSession d;
  logCount(d, "");
  holdBack(d, 5);
  EXPECT_FALSE(shown(d, "ExitPopBg")) << "the privacy notice is still open";
  EXPECT_EQ(logCount(d, "Exit Button Pressed"), 0);

  d.tapName("PrivacyOkBtn");
  holdBack(d, 10);
  EXPECT_EQ(logCount(d, "Exit Button Pressed"), 1) << "holding the key opens it once";
  EXPECT_TRUE(shown(d, "ExitPopBg"));
  EXPECT_TRUE(shown(d, "blackTexture"));
  EXPECT_FALSE(shown(d, "PlayBtn"));
  EXPECT_FALSE(shown(d, "PrivacyBtn"));

  d.tapName("NoBtn");
  EXPECT_FALSE(shown(d, "ExitPopBg"));
  EXPECT_FALSE(shown(d, "blackTexture"));
  EXPECT_TRUE(shown(d, "PlayBtn"));
  EXPECT_TRUE(shown(d, "PrivacyBtn"));

  d.tapName("PrivacyBtn");
  EXPECT_TRUE(shown(d, "PrivacyBox"));
  holdBack(d, 3);
  EXPECT_FALSE(shown(d, "ExitPopBg")) << "the notice was opened again";

  d.tapName("PrivacyOkBtn");
  holdBack(d, 1);
  ASSERT_TRUE(shown(d, "ExitPopBg"));
  EXPECT_TRUE(d.tapName("YesBtn")["ok"]);
  EXPECT_EQ(d.step()["error"], "driver gone") << "Yes quits the game";
  EXPECT_EQ(d.close(), 0);
}

TEST(MainMenu, ADeclineStaysDeclinedUntilAccepted) {
  FlowSession d;
  EXPECT_EQ(pref(d, "ConsentSet"), 1);
  d.tapName("ConsentBtn");
  ASSERT_TRUE(shown(d, "ConsentPanel"));
  d.tapName("DeclineBtn");
  EXPECT_FALSE(shown(d, "ConsentPanel"));
  EXPECT_EQ(pref(d, "ConsentSet"), 0);
  loadWith(d, "MainMenu", {});
  EXPECT_EQ(pref(d, "ConsentSet"), 0) << "a later start keeps the choice";
  d.tapName("ConsentBtn");
  d.tapName("AcceptBtn");
  EXPECT_EQ(pref(d, "ConsentSet"), 1);
}

}  // namespace
