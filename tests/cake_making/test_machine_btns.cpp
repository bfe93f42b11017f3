// Taps on the machines and the small order display; the machines watching the carrier.
#include <string>

#include "stations/cake_making/CakeMaking.h"
#include "stations/cake_making/MachineBtns.h"
#include "tests/cake_making/StationFixture.h"

namespace cake::test {
namespace {

// One machine with stored unlock counts and the covers that must go. The removed value is written
// by hand instead of being worked out from the counts, so the limits at both ends are checked
// against fixed numbers.
struct Covers {
  const char* machine;
  const char* cover;  // lock cover names: this followed by 1..count
  int count;
  int shapes, colours, creams;  // the stored unlock counts
  int removed;                  // covers 1..removed go, the rest stay
};

void PrintTo(const Covers& r, std::ostream* os) {
  *os << r.cover << " " << r.removed;
}

class LockCovers : public Station, public ::testing::WithParamInterface<Covers> {};

TEST_P(LockCovers, GoUpToTheUnlockCount) {
  const Covers& c = GetParam();
  prefs(1, c.shapes, c.colours, c.creams);
  order(1, {0}, {0});
  load();
  tap(c.machine);
  wait(0.05f);
  // Both sides are checked, so removing too many fails as well as too few. With 3 colours stored,
  // CakeBgLock1 to CakeBgLock3 must be missing and 4 and 5 still found.
  for (int j = 1; j <= c.count; ++j)
    EXPECT_EQ(w().find(c.cover + std::to_string(j)) != nullptr, j > c.removed) << c.cover << j;
  tap(c.machine);  // the covers already gone are simply missing
  wait(0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    UnlockCounts, LockCovers,
    ::testing::Values(Covers{"ColorBase", "CakeBgLock", 5, 1, 3, 1, 3},
                      Covers{"MoldBase", "MoldLockBg", 3, 2, 1, 1, 2},
                      // An edited progress file: the first cover always goes (a count of 0 or
                      // below reads as 1), and only the covers there are can go.
                      Covers{"CreamBaseChild", "CreamLockBg", 5, 1, 1, 0, 1},
                      Covers{"CreamBaseChild", "CreamLockBg", 5, 1, 1, -7, 1},
                      Covers{"ColorBase", "CakeBgLock", 5, 1, 2147483647, 1, 5},
                      Covers{"MoldBase", "MoldLockBg", 3, 2147483647, 1, 1, 3}));

// With 2 colours unlocked, Cake3Btn is the first button still covered. The carrier is moved under
// the colour machine first, so standing at the wrong station is not what keeps the colour list
// empty.
TEST_F(Station, ALockCoverKeepsItsButtonFromBeingPressed) {
  prefs(1, 3, 2, 5);
  order(1, {0}, {0});
  load();
  right();
  tap("ColorBase");
  Json answer = op({{"op", "tap"}, {"name", "Cake3Btn"}});
  EXPECT_EQ(answer["hit"], "CakeBgLock3");
  EXPECT_EQ(op({{"op", "get"}, {"field", "CakeMaking.CakeColorLayerMatch"}})["value"],
            Json::array());
}

// Button names count from 1 and pictures from 0, so Cake3Btn shows the picture ending in 2. The
// order of the two taps matters: opening the cream panel is what must close the cake panel.
TEST_F(Station, ChoiceButtonsShowTheChosenMouldsShape) {
  prefs(1);
  order(2, {0}, {0});
  load();
  // Set directly, so no mould has to be pressed first. The index counts from 0 while the picture
  // folders count from 1, so 1 selects Shape2 and CreamShape2.
  runState().choices.MoldSpriteNumber = 1;
  tap("ColorBase");
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(obj("Cake" + std::to_string(i + 1) + "Btn").sprite->image,
              "CustomerOrder/ColoredShap/Shape2/Shape" + std::to_string(i));
  EXPECT_TRUE(obj("CakePanel").activeSelf());
  tap("CreamBaseChild");
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(obj("Cream" + std::to_string(i + 1) + "Btn").sprite->image,
              "CustomerOrder/Creams/CreamShape2/Cream" + std::to_string(i));
  EXPECT_TRUE(obj("CreamPanel").activeSelf());
  EXPECT_FALSE(obj("CakePanel").activeSelf());
  int oks = 0;
  for (const auto& p : w().audio().played()) oks += p.clip == "sounds/Ok.wav";
  EXPECT_EQ(oks, 2);
}

// The last move uses a plain tap and two short waits, so that the flags can be read halfway, when
// the carrier is under neither machine, and again on arrival.
TEST_F(Station, MachinesSeeTheCarrierBelowThem) {
  prefs(1);
  order(1, {0}, {0});
  load();
  EXPECT_TRUE(flag("MoldAlert"));
  EXPECT_EQ(obj("ColliderMold").layer(), obj("MoldBase").get<MachineBtns>()->MoldCreat);
  right();
  EXPECT_TRUE(flag("ColorAlert"));
  EXPECT_FALSE(flag("MoldAlert"));
  tap("RightBtn");
  wait(0.3f);
  EXPECT_FALSE(flag("ColorAlert")) << "the belt bed is what the colour machine sees now";
  wait(0.3f);
  EXPECT_TRUE(flag("CreamAlert"));
}

// The same move as above but with the belt bed destroyed. Halfway, the colour machine's ray has
// nothing to meet, so ColorAlert is still true where the bed would have cleared it. By 0.6 s both
// flags have changed over.
TEST_F(Station, AFlagKeepsItsValueWhileTheRayMeetsNothingBelow) {
  prefs(1);
  order(1, {0}, {0});
  load();
  w().destroy(obj("BeltBed"));
  right();
  tap("RightBtn");
  wait(0.25f);
  EXPECT_TRUE(flag("ColorAlert"));
  EXPECT_FALSE(flag("CreamAlert"));
  wait(0.35f);
  EXPECT_FALSE(flag("ColorAlert"));
  EXPECT_TRUE(flag("CreamAlert"));
}

// The carried-over objects must be made before the load, as the scene places the display while it
// starts. The display has no parent, so its local position is also its world position.
TEST_F(Station, TheOrderHintEnlargesTheDisplayUntilOk) {
  prefs(1);
  order(1, {0}, {0});
  carriedOverObjects();
  load();
  Object& display = obj("CakeOrder");
  EXPECT_EQ(display.parent(), nullptr);
  EXPECT_NEAR(display.localPosition().x, 3.07f, kTol);
  EXPECT_NEAR(display.localPosition().y, -2.63f, kTol);
  EXPECT_NEAR(display.localScale().x, 0.6f, kTol);
  EXPECT_NEAR(display.child(0)->localScale().x, 0.5f, kTol) << "untouched until the hint closes";

  tap("MiniDemand");
  EXPECT_TRUE(obj("HintObject").activeSelf());
  EXPECT_NEAR(display.localPosition().x, -0.7f, kTol);
  EXPECT_NEAR(display.localPosition().y, -0.95f, kTol);
  EXPECT_NEAR(display.localScale().x, 1, kTol);
  EXPECT_NEAR(display.child(1)->localScale().x, 1, kTol);
  EXPECT_FALSE(machineOn("MiniDemand")) << "a second tap does nothing while the hint is open";

  tap("HintOkBtn");
  EXPECT_FALSE(obj("HintObject").activeSelf());
  EXPECT_NEAR(display.localPosition().x, 3.07f, kTol);
  EXPECT_NEAR(display.localScale().x, 0.6f, kTol);
  // Closing the hint does not bring back the 0.5 the children had on arrival: each one ends at
  // 0.7394, while the display itself returns to 0.6.
  for (int i = 0; i < display.childCount(); ++i)
    EXPECT_NEAR(display.child(i)->localScale().x, 0.7394f, kTol);
  EXPECT_TRUE(machineOn("MiniDemand"));
}

// Without carriedOverObjects() the hint and the home button must work with no order display to
// resize or drop. The missing ColliderMold at the end shows that the station was left.
TEST_F(Station, DirectLoadWithoutTheCarriedOverObjects) {
  prefs(1);
  order(1, {0}, {0});
  load();
  tap("MiniDemand");
  tap("HintOkBtn");
  tap("HomeBtn");
  wait(0.05f);
  EXPECT_EQ(w().find("ColliderMold"), nullptr);
}

}  // namespace
}  // namespace cake::test
