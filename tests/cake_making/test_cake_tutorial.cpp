// The first cake: the arrow walks the player from machine to machine.
#include <string>

#include "tests/cake_making/StationFixture.h"

namespace cake::test {
namespace {

struct Step {
  const char* tap;  // nothing: the arrival of the carrier
  float wait;
  float arrowX, arrowY;
  bool mould, colour, cream;  // machines switched on
  bool left, right;
  const char* usable;  // the only usable button of the open panel, if one is open
};

// The right belt button's arrow is asked for at x 4.34; it moves to 4.1, where its picture ends
// at the frame's edge (4.5) and its tip is over the button.
constexpr Step kTutorial[] = {
    {nullptr, 0, -2.57f, 1.84f, true, false, false, false, false, nullptr},
    {"MoldBase", 0, -3.06f, -1.36f, true, false, false, false, false, "Mold1Btn"},
    {"Mold1Btn", 1.1f, 4.1f, 1.84f, false, false, false, false, true, nullptr},
    {"RightBtn", 0.6f, 0.32f, 1.91f, false, true, false, false, false, nullptr},
    {"ColorBase", 0, -3.63f, -1.44f, false, true, false, false, false, "Cake1Btn"},
    {"Cake1Btn", 1.1f, 4.1f, 1.84f, true, true, true, false, true, nullptr},
    {"RightBtn", 0.6f, 3.16f, 1.85f, false, true, true, false, false, nullptr},
    {"CreamBaseChild", 0, -3.63f, -1.44f, false, true, true, false, false, "Cream1Btn"},
};

TEST_F(Station, TutorialPointsTheWayAndSwitchesOneMachineAtATime) {
  prefs(0, 1, 1, 1);
  order(1, {0}, {0});
  load();
  for (const Step& s : kTutorial) {
    std::string where = s.tap ? s.tap : "arrival";
    if (s.tap) tap(s.tap);
    wait(s.wait);
    expectArrow(s.arrowX, s.arrowY, where);
    EXPECT_EQ(machineOn("MoldBase"), s.mould) << where;
    EXPECT_EQ(machineOn("ColorBase"), s.colour) << where;
    EXPECT_EQ(machineOn("CreamBaseChild"), s.cream) << where;
    EXPECT_EQ(interactable("LeftBtn"), s.left) << where;
    EXPECT_EQ(interactable("RightBtn"), s.right) << where;
    if (!s.usable) continue;
    std::string usable = s.usable;
    std::string prefix = usable.substr(0, usable.size() - 4);
    for (int i = 1; i <= 5; ++i) {
      Object* b = w().find(prefix + std::to_string(i) + "Btn");
      if (!b) continue;
      EXPECT_EQ(b->button->interactable, b->name() == usable) << where << ": " << b->name();
    }
  }
  EXPECT_EQ(prefInt("Demo"), 0);
  tap("Cream1Btn");
  wait(0.1f);
  EXPECT_EQ(obj("Arrow").sprite->tint.a, 0) << "the cream choice hides the arrow";
  EXPECT_EQ(prefInt("Demo"), 1) << "the first accepted cake ends the tutorial";
}

TEST_F(Station, TutorialArrowHidesWhileTheMouldIsPressed) {
  prefs(0, 1, 1, 1);
  order(1, {0}, {0});
  load();
  tap("MoldBase");
  tap("Mold1Btn");
  EXPECT_EQ(obj("Arrow").sprite->tint.a, 0);
  EXPECT_FALSE(machineOn("MoldBase"));
}

}  // namespace
}  // namespace cake::test
