/*
 * Tests the customer clock: counting down, timing out and the ways out of the failure boxes. A
 * frame takes its length off Timer while TimerStop is true; below one second the clock stops, game
 * time is paused and either the plain or the video box opens, chosen by FailLevelNumber. Leaving
 * through a box must remove the clock and the objects carried between scenes, and a watched video
 * also counts the level as completed. The simulated ad network supplies the video in the tests
 * that need one.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "flow/TimeController.h"
#include "services/MobAdsNetwork.h"
#include "tests/serving/ServingTestWorld.h"
#include "tests/support/ShippedLevels.h"

using namespace cake;
using cake::test::ServingWorld;
using cake::test::shippedLevels;
using Json = nlohmann::json;

namespace {

// Answers the clock on TimerCanvas. If it is missing the test fails, but a new one is added so
// that the reference stays valid.
TimeController& clockOf(ServingWorld& w) {
  Object& canvas = w.at("TimerCanvas");
  if (auto* t = canvas.get<TimeController>()) return *t;
  ADD_FAILURE() << "TimerCanvas carries no TimeController";
  return canvas.add<TimeController>();
}

// Starts a customer's clock with this many seconds left.
void runClock(ServingWorld& w, float left) {
  w->time().setTimeScale(1);  // as every scene's start does
  w.load("TimerFixture");
  // Set after the load, because the clock's start writes the level's time into Timer and clears
  // TimerStop.
  w.runState().clock.Timer = left;
  w.runState().clock.TimerStop = true;
}

struct ClockCase {
  float left;   // seconds on the clock before the frame
  float frame;  // the frame's length
  const char* text;
  bool timedOut;
};

std::ostream& operator<<(std::ostream& os, const ClockCase& c) {
  return os << c.left << " s left, frame " << c.frame;
}

class ClockFrame : public ::testing::TestWithParam<ClockCase> {};

// The frame's time comes off first and the result is then tested, so a clock can time out in the
// frame that takes it below 1.
TEST_P(ClockFrame, ShowsTheTimeLeftAndTimesOutBelowOneSecond) {
  const ClockCase& c = GetParam();
  ServingWorld w;
  runClock(w, c.left);
  w.frames(1, c.frame);
  EXPECT_EQ(w.at("Time").text->text, c.text);
  EXPECT_EQ(w.shown("LevelFailBox"), c.timedOut);
  EXPECT_EQ(w.runState().clock.TimerStop, !c.timedOut);
  EXPECT_EQ(w->time().timeScale(), c.timedOut ? 0.0f : 1.0f);
}

// The text drops fractions: 126.2 - 0.5 = 125.7 s reads 02:05. 1.5 - 0.5 leaves exactly 1 and runs
// on, while 1.01 - 0.02 = 0.99 times out. Below zero, as in 0.9 - 1.0, the text must still be
// 00:00.
INSTANTIATE_TEST_SUITE_P(
    Clock, ClockFrame,
    ::testing::Values(ClockCase{60, 1.0f / 60, "00:59", false},
                      ClockCase{126.2f, 0.5f, "02:05", false},
                      ClockCase{1.5f, 0.5f, "00:01", false},   // exactly 1 left: still running
                      ClockCase{1.01f, 0.02f, "00:00", true},  // drops below 1 this frame
                      ClockCase{0.9f, 1.0f, "00:00", true},    // a long frame: below 0
                      ClockCase{0.5f, 2.0f, "00:00", true}));

TEST(Clock, StartsWithTheLevelsTimeStoppedAndShowsNothingUntilRunning) {
  ServingWorld w;
  w.runState().level.TimerSet = 120;
  // Left true on purpose, as if a clock were still running: the start has to clear it.
  w.runState().clock.TimerStop = true;
  w.load("TimerFixture");
  w.frames(30);
  EXPECT_FLOAT_EQ(w.runState().clock.Timer, 120);
  EXPECT_FALSE(w.runState().clock.TimerStop);
  EXPECT_EQ(w.at("Time").text->text, "--:--") << "the content's text until the clock runs";
  EXPECT_FALSE(w.shown("LevelFailBox"));
  EXPECT_FALSE(w.shown("LevelVideoFailBox"));
}

TEST(Clock, TimeOutsAlternateThePlainAndTheVideoBox) {
  ServingWorld w;
  const std::vector<std::string> boxes{"LevelFailBox", "LevelVideoFailBox", "LevelFailBox"};
  // One world serves all three rounds, so the counter carries over: 0 gives the plain box and
  // becomes 1, 1 gives the video box and goes back to 0. The log is kept too, hence one line from
  // the second round on.
  for (size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(i);
    runClock(w, 1.01f);
    // Moved off its place to show that the time-out puts the camera back at (0, 0, -10), where the
    // box is in view.
    w.at("Main Camera").setPosition({5, 1, -10});
    w.frames(1, 0.02f);
    EXPECT_TRUE(w.shown(boxes[i].c_str()));
    EXPECT_FALSE(w.shown(i == 1 ? "LevelFailBox" : "LevelVideoFailBox"));
    EXPECT_EQ(w.runState().counters.FailLevelNumber, i == 1 ? 0 : 1);
    EXPECT_EQ(w.at("Main Camera").position(), (Vec3{0, 0, -10}));
    EXPECT_EQ(w.logged(" VideoBtn Show "), i == 0 ? 0 : 1);
    // Paused: the clock and game time stand still.
    w.frames(60);
    // 1.01 - 0.02 = 0.99 was left at the time-out, and 60 more frames take nothing off it.
    EXPECT_FLOAT_EQ(w.runState().clock.Timer, 0.99f);
    EXPECT_EQ(w->time().timeScale(), 0.0f);
  }
}

struct CleanUpCase {
  const char* scene;
  int failsBefore;  // 1 shows the video box
  const char* handler;
  const char* next;
};

std::ostream& operator<<(std::ostream& os, const CleanUpCase& c) {
  return os << c.scene << " " << c.handler;
}

class FailureCleanUp : public ::testing::TestWithParam<CleanUpCase> {};

TEST_P(FailureCleanUp, LeavesNoCarriedObjectBehind) {
  const CleanUpCase& c = GetParam();
  ServingWorld w;
  w.runState().counters.FailLevelNumber = c.failsBefore;
  w.load(c.scene);
  w.runState().clock.Timer = 1.01f;
  w.runState().clock.TimerStop = true;
  w.frames(1, 0.02f);
  Json hit = w.drive({{"op", "tap"}, {"handler", std::string("TimeController.") + c.handler}});
  ASSERT_TRUE(hit["ok"]) << hit.dump();
  EXPECT_EQ(w->activeScene(), c.next);
  // All four names are looked up in every case, whichever of them the scene had.
  for (const char* carried : {"TimerCanvas", "ColliderMold", "CakeOrder", "belt"})
    EXPECT_EQ(w->find(carried), nullptr) << carried;
}

// NextVidowLevel needs one earlier failure, since its button is on the video box. Home is tried
// from both boxes.
INSTANTIATE_TEST_SUITE_P(
    Clock, FailureCleanUp,
    ::testing::Values(CleanUpCase{"CakeMaking", 0, "Home", "MainMenu"},
                      CleanUpCase{"ToppingScene", 0, "Replay", "CustomerOrder"},
                      CleanUpCase{"PackingScene", 1, "NextVidowLevel", "CustomerOrder"},
                      CleanUpCase{"TimerFixture", 1, "Home", "MainMenu"}));

struct ProgressCase {
  int level;   // the level played
  int stored;  // "level" in the store; -1: never written
  int after;
};

std::ostream& operator<<(std::ostream& os, const ProgressCase& c) {
  return os << "level " << c.level << ", stored " << c.stored;
}

class VideoWatched : public ::testing::TestWithParam<ProgressCase> {};

// Plays level c.level with "level" stored at c.stored until the time-out, then watches the video.
void watchVideo(const ProgressCase& c) {
  ServingWorld w;
  // A stored value of -1 leaves the key unwritten, as for a player without progress.
  if (c.stored >= 0) w->prefs().setInt("level", c.stored);
  w.runState().level.MyBtnNumber = c.level;
  runClock(w, 1.01f);
  w.frames(1, 0.02f);
  // Stands for the end of the video, so no advert has to be loaded; the frame after it lets the
  // scene change happen.
  clockOf(w).OnSuccess();
  w.frames(1);
  EXPECT_EQ(w->activeScene(), "SelectionScene");
  EXPECT_EQ(w->prefs().getInt("level", -1), c.after);
  EXPECT_EQ(w->find("TimerCanvas"), nullptr);
}

TEST_P(VideoWatched, CountsTheLevelAsCompleted) {
  watchVideo(GetParam());
}

// The stored level becomes one more than the level played, but never goes down: replaying 3 with 6
// stored keeps 6.
INSTANTIATE_TEST_SUITE_P(Clock, VideoWatched,
                         ::testing::Values(ProgressCase{3, 3, 4}, ProgressCase{3, 6, 6},
                                           ProgressCase{6, -1, 7}));

// "level" stops at the last level of the table.
TEST(Clock, AVideoOpensNoLevelBeyondTheLast) {
  // Read from the shipped table, so the test follows when levels are added. Completing the last
  // level leaves the number as it is, and the one before it still opens the last.
  const int last = shippedLevels().count();
  for (const ProgressCase& c :
       {ProgressCase{last, last, last}, ProgressCase{last - 1, last - 1, last}}) {
    SCOPED_TRACE(testing::PrintToString(c));
    watchVideo(c);
  }
}

TEST(Clock, NoVideoShowsTheMessageForOneRealSecondWhilePaused) {
  ServingWorld w;
  w.runState().counters.FailLevelNumber = 1;
  runClock(w, 1.01f);
  w.frames(1, 0.02f);
  ASSERT_TRUE(w.shown("LevelVideoFailBox"));
  w.drive({{"op", "tap"}, {"name", "VideoBtn"}});
  EXPECT_TRUE(w.shown("RewardedPopup"));
  // Declining only closes the offer, so the video button can be pressed again.
  w.drive({{"op", "tap"}, {"name", "RewardedNoBtn"}});
  EXPECT_FALSE(w.shown("RewardedPopup"));
  w.drive({{"op", "tap"}, {"name", "VideoBtn"}});
  w.drive({{"op", "tap"}, {"name", "RewardedYesBtn"}});  // no advert to be had here
  EXPECT_TRUE(w.shown("NoInternetPopup"));
  // Game time stands still here, so a wait counted in it would never end. 0.9 s and then 0.2 s
  // bracket the one real second.
  w.seconds(0.9f);
  EXPECT_TRUE(w.shown("NoInternetPopup"));
  w.seconds(0.2f);
  EXPECT_FALSE(w.shown("NoInternetPopup"));
  EXPECT_TRUE(w.shown("LevelVideoFailBox")) << "the failure box stays";
  EXPECT_EQ(w->time().timeScale(), 0.0f);
}

// A time-out on the video box with a rewarded video loaded, the offer accepted.
void acceptVideo(ServingWorld& w) {
  w.runState().counters.FailLevelNumber = 1;
  w->time().setTimeScale(1);
  w.load("TimerWithAds");
  ASSERT_NE(MobAdsNetwork::instance(*w), nullptr);
  MobAdsNetwork::instance(*w)->InitializeAds();
  w.seconds(1.5f);  // the video loads
  // Set only after the wait for the video, so that loading it takes nothing off the clock.
  w.runState().clock.Timer = 1.01f;
  w.runState().clock.TimerStop = true;
  w.frames(1, 0.02f);
  w.drive({{"op", "tap"}, {"name", "VideoBtn"}});
  w.drive({{"op", "tap"}, {"name", "RewardedYesBtn"}});
}

TEST(Clock, AWatchedVideoCompletesTheLevel) {
  ServingWorld w;
  w.runState().level.MyBtnNumber = 4;
  w->prefs().setInt("level", 4);
  acceptVideo(w);
  // Long enough for the video to play to its end and give its reward.
  w.seconds(5.5f);
  EXPECT_EQ(w->activeScene(), "SelectionScene");
  EXPECT_EQ(w->prefs().getInt("level"), 5);
}

TEST(Clock, AVideoThatEndsAfterTheClockIsGoneChangesNothing) {
  ServingWorld w;
  w.runState().level.MyBtnNumber = 4;
  w->prefs().setInt("level", 4);
  acceptVideo(w);
  // Leaves while the video is still playing, which removes the clock. The reward then arrives with
  // nobody to take it, so level 4 must stay stored and the main menu must stay open.
  clockOf(w).Home();
  w.seconds(5.5f);
  EXPECT_EQ(w->activeScene(), "MainMenu");
  EXPECT_EQ(w->prefs().getInt("level"), 4);
}

}  // namespace
