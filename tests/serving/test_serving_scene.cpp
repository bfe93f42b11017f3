/*
 * Plays the serving scene from the box's arrival to the way out. The box slides in, becomes
 * draggable, is handed to the customer, which stops the clock, and is replaced by coins; tapping
 * them pays 5 and after 2 seconds brings the outcome. Which outcome appears depends on the time
 * left, the customers in the level and the counter, all held in the world's run state, while coins
 * and level progress are read from the preferences. Tests set that state before the step that
 * reads it, then act through driver lines or, for exact edges, by calling a handler directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "flow/TimeController.h"
#include "platform/DrawList.h"
#include "platform/Easing.h"
#include "stations/serving/CoinBtn.h"
#include "stations/serving/ServingDrag.h"
#include "stations/serving/ServingScene.h"
#include "tests/serving/ServingTestWorld.h"

using namespace cake;
using cake::test::ServingWorld;
using Json = nlohmann::json;

namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();

// Answers the scene's controller. When it is missing the test is marked as failed and a new
// controller is added, so that the caller still gets a valid reference and the run goes on to
// report.
ServingScene& sceneOf(ServingWorld& w) {
  Object& o = w.at("ServingScene");
  if (auto* s = o.get<ServingScene>()) return *s;
  ADD_FAILURE() << "no ServingScene controller";
  return o.add<ServingScene>();
}

// Coins and arrow are hidden by a transparent tint while the object stays active, so their
// visibility is read here and not with shown(). The object must have a sprite.
float alpha(ServingWorld& w, const char* name) {
  return w.at(name).sprite->tint.a;
}

void expectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// The arrow bobs up to 0.2 below the point it was placed at.
void expectArrowAt(ServingWorld& w, Vec2 point) {
  Vec3 p = w.at("Arrow").position();
  EXPECT_NEAR(p.x, point.x, 1e-4f);
  EXPECT_LE(p.y, point.y + 1e-4f);
  EXPECT_GE(p.y, point.y - 0.2f - 1e-4f);
}

// Coins and choices are set before the load because the scene takes them up as it starts: box 3
// and ribbon 2 must come back as the pictures PackingBox3 and Ribbon2.
TEST(Serving, RebuildsTheBoxAndShowsTheCoinTotal) {
  ServingWorld w;
  w->prefs().setInt("coin", 42);
  w.runState().choices.BoxFinalClr = 3;
  w.runState().choices.RibbonFinalClr = 2;
  w.load("ServingScene");
  EXPECT_EQ(w.at("Score").text->text, "42");
  EXPECT_FALSE(w.shown("NextBtn"));
  EXPECT_FALSE(w.shown("FinalPopups"));
  EXPECT_EQ(alpha(w, "Coins"), 0);
  EXPECT_EQ(w.at("PackingBox").sprite->image, "PackingScene/Boxing Machine/Boxes/PackingBox3");
  EXPECT_EQ(w.at("Ribbon").sprite->image, "PackingScene/Boxing Machine/Ribbons/Ribbon2");
}

struct SpotCase {
  int customer;
  Vec3 spot;
};

std::ostream& operator<<(std::ostream& os, const SpotCase& c) {
  return os << "customer " << c.customer;
}

class CustomerSpot : public ::testing::TestWithParam<SpotCase> {};

// The number of the customer who ordered picks the figure by name, so 3 must move Customer3 to its
// own spot.
TEST_P(CustomerSpot, PutsTheCustomerWhoOrderedInPlace) {
  ServingWorld w;
  w.runState().order.CustomersNumber = GetParam().customer;
  w.load("ServingScene");
  expectNear(w.at("Customer" + std::to_string(GetParam().customer)).localPosition(),
             GetParam().spot);
}

INSTANTIATE_TEST_SUITE_P(Serving, CustomerSpot,
                         ::testing::Values(SpotCase{0, {1.39f, -0.01f, 0}},
                                           SpotCase{1, {1.39f, -0.01f, 0}},
                                           SpotCase{2, {1.39f, 0.8f, 0}},
                                           SpotCase{3, {1.72f, 0.73f, 0}},
                                           SpotCase{4, {1.39f, 0.8f, 0}}));

// Number 7 matches none of the figures 0 to 4, so they all stay at x = 6. The box must still
// arrive and become draggable, or the player would be stuck.
TEST(Serving, AnUnknownCustomerLeavesEveryFigureWhereItStood) {
  ServingWorld w;
  w.runState().order.CustomersNumber = 7;
  w.load("ServingScene");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(w.at("Customer" + std::to_string(i)).localPosition().x, 6);
  w.waitForBox();
  EXPECT_NE(w.at("PackingBox").get<ServingDrag>(), nullptr);
}

TEST(Serving, TheBoxBouncesInAndOnlyThenTakesTheFinger) {
  ServingWorld w;
  // TimerStop is true while the clock runs and false once it is stopped, so a hand-over shows as a
  // change to false.
  w.runState().clock.TimerStop = true;
  w.load("ServingScene");
  Object& box = w.at("PackingBox");
  Vec3 from = box.localPosition();
  w.seconds(0.5f);
  // k is the share of the way from the starting x to -1.75 that the bounce should have covered by
  // now. The tolerance of 0.05 leaves room for the frame steps.
  float k = ease(Ease::OutBounce, 0.5f, 0.5f, 0.5f);
  EXPECT_NEAR(box.localPosition().x, from.x + (-1.75f - from.x) * k, 0.05f);
  // The drag ends inside the customer's area, so only the missing ServingDrag keeps the box from
  // being handed over during its slide.
  w.drive({{"op", "drag"}, {"name", "PackingBox"}, {"to", {1.3, 0.6}}, {"frames", 5}});
  EXPECT_EQ(box.get<ServingDrag>(), nullptr);
  EXPECT_TRUE(w.runState().clock.TimerStop) << "not handed over while arriving";
  w.seconds(0.45f);
  expectNear(box.localPosition(), {-1.75f, -0.12f, 0});
  ASSERT_NE(box.get<ServingDrag>(), nullptr);
  // Pos holds the resting place, the same point to which a release outside the area returns the
  // box.
  expectNear(box.get<ServingDrag>()->Pos, {-1.75f, -0.12f, 0});
  expectArrowAt(w, {-1.69f, 0.89f});
  EXPECT_EQ(alpha(w, "Arrow"), 1);
}

struct EdgeCase {
  float x, y;
  bool delivered;
};

std::ostream& operator<<(std::ostream& os, const EdgeCase& c) {
  return os << "(" << c.x << ", " << c.y << ")";
}

class DeliveryEdge : public ::testing::TestWithParam<EdgeCase> {};

// The finger at the screen's centre is the world's origin, so the grip offset alone puts the
// box exactly where the case says.
TEST_P(DeliveryEdge, HandsOverOnlyStrictlyInsideTheArea) {
  const EdgeCase& c = GetParam();
  ServingWorld w;
  w.runState().clock.TimerStop = true;
  w.load("ServingScene");
  w.waitForBox();
  Object& box = w.at("PackingBox");
  ServingDrag* drag = box.get<ServingDrag>();
  ASSERT_NE(drag, nullptr);
  // The grip offset is added to the finger's world position, here the origin, so the box lands on
  // the case's numbers with no rounding from a screen conversion.
  drag->offset = {c.x, c.y, 0};
  drag->onTouchDrag(TouchEvent{{750, 500}, {}});
  // A hand-over shows in four ways: the drag behaviour and the collider are gone, the clock is
  // stopped and the box has jumped to its place at the customer. From here on drag may point to a
  // removed behaviour, so the object is asked again.
  EXPECT_EQ(box.get<ServingDrag>() == nullptr, c.delivered);
  EXPECT_EQ(box.collider.has_value(), !c.delivered);
  EXPECT_EQ(w.runState().clock.TimerStop, !c.delivered);
  expectNear(box.localPosition(), c.delivered ? Vec3{1.45f, 0.16f, 0} : Vec3{c.x, c.y, 0});
}

// The area runs from -0.08 to 2.69 in x and from -0.54 to 2.26 in y, with the bounds themselves
// outside. Each bound is tried exactly and 0.0001 further in, with the other coordinate held at 1:
// x = 2.69 is refused and 2.6899 is accepted.
INSTANTIATE_TEST_SUITE_P(Serving, DeliveryEdge,
                         ::testing::Values(EdgeCase{-0.08f, 1, false}, EdgeCase{-0.0799f, 1, true},
                                           EdgeCase{2.69f, 1, false}, EdgeCase{2.6899f, 1, true},
                                           EdgeCase{1, -0.54f, false}, EdgeCase{1, -0.5399f, true},
                                           EdgeCase{1, 2.26f, false}, EdgeCase{1, 2.2599f, true}));

TEST(Serving, ReleasedOutsideTheAreaTheBoxGoesBack) {
  ServingWorld w;
  w.load("ServingScene");
  w.waitForBox();
  w.drive({{"op", "touch"}, {"phase", "down"}, {"name", "PackingBox"}});
  // While the box is held the arrow points at the customer; after the release it is back over the
  // box.
  expectArrowAt(w, {1.37f, 1.29f});
  w.drive({{"op", "touch"}, {"phase", "move"}, {"at", {-3.0, 2.0}}});
  w.frames(1);
  expectNear(w.at("PackingBox").position(), {-3, 2, 0});
  w.drive({{"op", "touch"}, {"phase", "up"}, {"at", {-3.0, 2.0}}});
  expectNear(w.at("PackingBox").position(), {-1.75f, -0.12f, 0});
  expectArrowAt(w, {-1.69f, 0.89f});
  EXPECT_NE(w.at("PackingBox").get<ServingDrag>(), nullptr) << "it may be tried again";
}

TEST(Serving, TheHandOverStopsTheClockAndTheReleaseChangesNothing) {
  ServingWorld w;
  w.serveWithClock();
  w.waitForBox();
  w.drive({{"op", "drag"}, {"name", "PackingBox"}, {"to", {1.3, 0.6}}});
  Object& box = w.at("PackingBox");
  EXPECT_FALSE(w.runState().clock.TimerStop);
  expectNear(box.localPosition(), {1.45f, 0.16f, 0});
  // Taken right after the hand-over. The clock object is still there, so an equal value 0.7 s
  // later proves that it no longer counts down.
  float left = w.runState().clock.Timer;
  w.seconds(0.7f);
  EXPECT_FLOAT_EQ(w.runState().clock.Timer, left);
  // The drag above ended with the finger lifted. Had the release still been handled, the box would
  // be back at its resting place.
  expectNear(box.localPosition(), {1.45f, 0.16f, 0});
  expectNear(box.localScale(), {0, 0, 0});
  EXPECT_EQ(alpha(w, "Coins"), 1);
  expectArrowAt(w, {1.3f, 0.81f});
  EXPECT_NE(w.at("Coins").get<CoinBtn>(), nullptr);
}

TEST(Serving, TheCoinsPayOnce) {
  ServingWorld w;
  w->prefs().setInt("coin", 10);
  w.load("ServingScene");
  w.deliver();
  // The first tap pays 5, taking 10 to 15, and removes both the CoinBtn and the collider, which
  // leaves the second tap nothing to pay for.
  w.drive({{"op", "tap"}, {"name", "Coins"}});
  EXPECT_EQ(w->prefs().getInt("coin"), 15);
  EXPECT_EQ(w.at("Score").text->text, "15");
  EXPECT_EQ(alpha(w, "Arrow"), 0);
  EXPECT_EQ(alpha(w, "Coins"), 0);
  EXPECT_GT(w.at("CoinParticles").particles->particleCount(), 0);
  w.drive({{"op", "tap"}, {"name", "Coins"}});
  EXPECT_EQ(w->prefs().getInt("coin"), 15);
  EXPECT_EQ(w.at("Coins").get<CoinBtn>(), nullptr);
  EXPECT_FALSE(w.at("Coins").collider.has_value());
}

struct CoinCase {
  int before, after;
};

std::ostream& operator<<(std::ostream& os, const CoinCase& c) {
  return os << c.before << " coins";
}

class CoinTotal : public ::testing::TestWithParam<CoinCase> {};

TEST_P(CoinTotal, AddsFiveAndStopsAtTheLargestInt) {
  ServingWorld w;
  w->prefs().setInt("coin", GetParam().before);
  w.load("ServingScene");
  // Called directly, so the sum is tested without a delivery or a tap.
  sceneOf(w).CoinsAdd();
  EXPECT_EQ(w->prefs().getInt("coin"), GetParam().after);
  EXPECT_EQ(w.at("Score").text->text, std::to_string(GetParam().after));
}

// From kMaxInt - 5 the sum just reaches the largest int. From kMaxInt - 4 a plain addition would
// overflow by one, so the total has to stop at the limit.
INSTANTIATE_TEST_SUITE_P(Serving, CoinTotal,
                         ::testing::Values(CoinCase{0, 5}, CoinCase{kMaxInt - 5, kMaxInt},
                                           CoinCase{kMaxInt - 4, kMaxInt},
                                           CoinCase{kMaxInt, kMaxInt}));

// Serves one customer with the clock carried in, up to the outcome.
void serveOne(ServingWorld& w) {
  w.serveWithClock();
  w.deliver();
  w.drive({{"op", "tap"}, {"name", "Coins"}});
  // The two waits bracket the 2 second delay: nothing may show at 1.9 s, and by 2.1 s the outcome
  // is there for the caller to check.
  w.seconds(1.9f);
  EXPECT_FALSE(w.shown("NextBtn")) << "the outcome waits 2 seconds";
  EXPECT_FALSE(w.shown("FinalPopups"));
  w.seconds(0.2f);
}

TEST(Serving, TheLevelCompleteShadeCoversEverythingButItsPopup) {
  ServingWorld w;
  // With a single customer in the level, the first one served completes it.
  w.runState().level.TotleCustomer = 1;
  w.runState().level.MyBtnNumber = 1;
  serveOne(w);
  ASSERT_TRUE(w.shown("FinalPopups"));
  ASSERT_NE(w->find("TimerCanvas"), nullptr) << "the clock is still on screen";
  DrawList list;
  list.build(*w);
  std::vector<std::string> drawn;
  for (const DrawItem& i : list.items())
    drawn.emplace_back(i.kind == DrawKind::Text ? i.text : i.image);
  // The list is in drawing order, later items covering earlier ones. The search runs from the back
  // to find the last shade drawn.
  auto shade = std::find(drawn.rbegin(), drawn.rend(), "UI/Dark");
  ASSERT_NE(shade, drawn.rend());
  // base() of a reverse iterator points one past the element found, so one step back gives the
  // shade itself. The copy holds it and everything drawn over it; a clock text in there would mean
  // the clock shines through.
  std::vector<std::string> overShade(shade.base() - 1, drawn.end());
  EXPECT_EQ(overShade,
            (std::vector<std::string>{"UI/Dark", "UI/Popup", "Level complete!",
                                      "Every customer got their cake.", "UI/Home", "UI/Next"}));
}

TEST(Serving, TwoCustomersCompleteALevelOfTwo) {
  ServingWorld w;
  w.runState().level.TotleCustomer = 2;
  w.runState().level.MyBtnNumber = 1;
  serveOne(w);
  // Customers remain, so the counter goes on to 2 and the level stays open. Completing the level
  // below sets it back to 1.
  EXPECT_EQ(w.runState().counters.LevelCompleteCounter, 2);
  EXPECT_TRUE(w.shown("NextBtn"));
  EXPECT_FALSE(w.shown("LevelFailBox"));
  w.drive({{"op", "tap"}, {"name", "NextBtn"}});
  EXPECT_EQ(w->activeScene(), "CustomerOrder");
  // The old clock has to be gone here, since the second customer brings a new one.
  EXPECT_EQ(w->find("TimerCanvas"), nullptr);

  serveOne(w);
  EXPECT_EQ(w.runState().counters.LevelCompleteCounter, 1);
  EXPECT_TRUE(w.shown("FinalPopups"));
  EXPECT_FALSE(w.shown("NextBtn"));
  // Level 1 was played, so level 2 is now stored; the 10 coins are two payments of 5.
  EXPECT_EQ(w->prefs().getInt("level"), 2);
  EXPECT_EQ(w->prefs().getInt("coin"), 10);
  EXPECT_EQ(w.logged("Level Complete"), 1);
}

struct LateCase {
  int customers;
  int servedBefore;  // LevelCompleteCounter before this customer pays
};

std::ostream& operator<<(std::ostream& os, const LateCase& c) {
  return os << c.servedBefore << " of " << c.customers;
}

class ServedLate : public ::testing::TestWithParam<LateCase> {};

// A customer paid for with under one second left still counts, so the counter rises by one, but
// the level is not completed and the stored level stays at 1.
TEST_P(ServedLate, LessThanOneSecondLeftShowsTheFailureBox) {
  ServingWorld w;
  w.runState().level.TotleCustomer = GetParam().customers;
  w.runState().counters.LevelCompleteCounter = GetParam().servedBefore;
  w->prefs().setInt("level", 1);
  w.serveWithClock();
  w.deliver();
  // Set after the delivery, when the clock is already stopped. On a running clock the same value
  // would cause a time-out, which raises FailLevelNumber and pauses the game.
  w.runState().clock.Timer = 0.99f;
  w.drive({{"op", "tap"}, {"name", "Coins"}});
  w.seconds(2.1f);
  EXPECT_TRUE(w.shown("LevelFailBox"));
  EXPECT_FALSE(w.shown("NextBtn"));
  EXPECT_FALSE(w.shown("FinalPopups"));
  EXPECT_EQ(w.runState().counters.LevelCompleteCounter, GetParam().servedBefore + 1);
  EXPECT_EQ(w.runState().counters.FailLevelNumber, 0) << "not a time-out";
  EXPECT_EQ(w->prefs().getInt("level"), 1);
}

INSTANTIATE_TEST_SUITE_P(Serving, ServedLate,
                         ::testing::Values(LateCase{2, 1},    // customers remain
                                           LateCase{2, 2}));  // the level's last

struct ExitCase {
  const char* popup;  // shown first, so its button can be pressed
  const char* handler;
  const char* next;
};

std::ostream& operator<<(std::ostream& os, const ExitCase& c) {
  return os << c.handler;
}

class ServingExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ServingExit, DropsTheClockAndLoadsItsScene) {
  ServingWorld w;
  w.serveWithClock();
  // These buttons stay hidden until an outcome, and the tests here skip the serving, so the popup
  // is opened by hand.
  w.at(GetParam().popup).setActive(true);
  // The tap names the handler, not the button, which also checks that a button in the scene is
  // wired to it.
  Json hit =
      w.drive({{"op", "tap"}, {"handler", std::string("ServingScene.") + GetParam().handler}});
  ASSERT_TRUE(hit["ok"]) << hit.dump();
  EXPECT_EQ(w->activeScene(), GetParam().next);
  EXPECT_EQ(w->find("TimerCanvas"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Serving, ServingExit,
                         ::testing::Values(ExitCase{"NextBtn", "NextScene", "CustomerOrder"},
                                           ExitCase{"FinalPopups", "NextLevel", "SelectionScene"},
                                           ExitCase{"FinalPopups", "HomeScene", "MainMenu"}));

TEST(Serving, PlaysThroughWithoutAClock) {
  ServingWorld w;
  w.load("ServingScene");
  w.deliver();
  w.drive({{"op", "tap"}, {"name", "Coins"}});
  w.seconds(2.1f);
  // Timer is below one second when no clock has set it, so this customer counts as late and gets
  // no next button.
  EXPECT_FALSE(w.shown("NextBtn")) << "no time left on a clock that never started";
  // The hidden button can't be tapped, so its handler is called directly, and a frame follows for
  // the scene change.
  sceneOf(w).NextScene();
  w.frames(1);
  EXPECT_EQ(w->activeScene(), "CustomerOrder");
}

}  // namespace
