/*
 * Plays the main menu through a driven game session and checks what is on screen, what is logged
 * and what is stored after taps and key presses. The exit popup's test runs as one sequence in
 * which each step starts from the state the last one left, so its order matters. The consent test
 * follows one stored value, and the notice test starts a session for each kind of store.
 */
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
  // The tap itself is still answered; the next request finds the game ended, and close() then
  // gives 0.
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
  // No stored values are passed, so the 0 read next is the one the decline left.
  loadWith(d, "MainMenu", {});
  EXPECT_EQ(pref(d, "ConsentSet"), 0) << "a later start keeps the choice";
  d.tapName("ConsentBtn");
  d.tapName("AcceptBtn");
  EXPECT_EQ(pref(d, "ConsentSet"), 1);
}

// The notice says where progress stays only when the store keeps it: a store in memory (no
// folder could hold it, or a page whose browser keeps nothing) says that it is not kept.
struct NoticeCase {
  const char* name;
  const char* prefs;  // empty: a store file in a temporary folder
  const char* starts;
};

class PrivacyNotice : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(PrivacyNotice, SaysWhereProgressStays) {
  DriverSession::Options o;
  o.prefs = GetParam().prefs;
  DriverSession d(o);
  Json text = d.find("PrivacyText");
  ASSERT_TRUE(text.is_object());
  // Searching backwards from position 0 can match at the start alone, so a result of 0 means the
  // text begins with these words.
  EXPECT_EQ(text["text"].get<std::string>().rfind(GetParam().starts, 0), 0u) << text["text"];
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PrivacyNotice,
    ::testing::Values(NoticeCase{"kept", "", "Your progress stays on this device."},
                      NoticeCase{"in_memory", ":memory:", "Progress is not kept here"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
