// The cake making and topping belts.
#include <array>
#include <string>

#include "app/GameClasses.h"
#include "platform/Registry.h"
#include "stations/belts/BeltController.h"
#include "stations/belts/BeltControllerTopping.h"
#include "tests/cake_making/StationFixture.h"

namespace cake::test {
namespace {

// Walks the belt to both ends and back. With Demo at 1 the machines stay on and the hint arrow
// stays hidden at each stop.
TEST_F(Station, CakeBeltInNormalPlayLeavesMachinesAndArrowAlone) {
  prefs(1);
  order(1, {0}, {0});
  load();
  struct Press {
    const char* button;
    int station;
    // Where the carrier rests after the press: -2.54, 0.34 and 2.97 for stations 0, 1 and 2. The
    // two flags below are the belt buttons expected there, each end switching off the one that
    // would lead further out.
    float x;
    bool left, right;
  };
  constexpr std::array<Press, 4> presses{{{"RightBtn", 1, 0.34f, true, true},
                                          {"RightBtn", 2, 2.97f, true, false},
                                          {"LeftBtn", 1, 0.34f, true, true},
                                          {"LeftBtn", 0, -2.54f, false, true}}};
  for (const Press& p : presses) {
    tap(p.button);
    EXPECT_FALSE(interactable("LeftBtn") || interactable("RightBtn")) << "no second move meanwhile";
    // The belt is a child of the carrier only while they move together; it is released again at
    // the stop, as checked below.
    EXPECT_EQ(obj("belt").parent(), &obj("ColliderMold"));
    wait(0.6f);
    EXPECT_EQ(runState().belts.cakeMaking, p.station);
    EXPECT_NEAR(at("ColliderMold").x, p.x, kTol);
    EXPECT_NEAR(at("ColliderMold").y, -0.6f, kTol);
    EXPECT_EQ(interactable("LeftBtn"), p.left) << p.station;
    EXPECT_EQ(interactable("RightBtn"), p.right) << p.station;
    EXPECT_EQ(obj("belt").parent(), nullptr);
    EXPECT_EQ(obj("Block").parent(), nullptr);
    EXPECT_TRUE(machineOn("MoldBase") && machineOn("ColorBase") && machineOn("CreamBaseChild"));
    EXPECT_EQ(obj("Arrow").sprite->tint.a, 0);
  }
}

TEST_F(Station, CakeBeltStartsAtTheMouldMachineWhateverTheLastVisitLeft) {
  // A leftover from an earlier visit: loading the scene must put it back to 0, or the buttons
  // would be set for the wrong end.
  runState().belts.cakeMaking = 2;
  prefs(1);
  order(1, {0}, {0});
  load();
  EXPECT_EQ(op({{"op", "get"}, {"field", "BeltController.counterF"}})["value"], 0);
  EXPECT_TRUE(interactable("RightBtn"));
  EXPECT_FALSE(interactable("LeftBtn"));
}

TEST_F(Station, TheEntryMoveHoldsBothBeltButtonsOff) {
  prefs(1);
  order(1, {0}, {0});
  // Loads by hand because load() would wait past the entry move. The checks fall at 0.2 s, in the
  // middle of it, and at 0.6 s, after it.
  ASSERT_EQ(op({{"op", "load"}, {"scene", "CakeMaking"}})["ok"], true);
  wait(0.2f);
  EXPECT_FALSE(interactable("LeftBtn") || interactable("RightBtn"));
  EXPECT_EQ(obj("Block").parent(), &obj("ColliderMold"));
  wait(0.4f);
  EXPECT_TRUE(interactable("RightBtn"));
  EXPECT_NEAR(at("ColliderMold").x, -2.54f, kTol);
}

// The topping belt on a bare stand: its stations are not evenly spaced.
struct ToppingBelt : ::testing::Test {
  Registry registry;
  std::unique_ptr<TestWorld> tw;
  BeltControllerTopping* belt = nullptr;

  ToppingBelt() {
    registerGameClasses(registry);
    tw = std::make_unique<TestWorld>(registry);
    World& w = **tw;
    w.create("PositioningOfCake").setLocalPosition({-3.31f, -0.7761297f, 0});
    w.create("belt").setLocalPosition({0, -0.9f, 0});
    for (const char* name : {"LeftBtn", "RightBtn"}) w.create(name).button.emplace();
    // A stale station, which the first check of the test expects to be back at 0 after the one
    // frame run here.
    run(w).belts.topping = 4;
    belt = &w.create("Belt Controller").add<BeltControllerTopping>();
    tw->frames(1);
  }
  World& w() { return **tw; }
  void press(const char* op) {
    // Calls the controller's method by name without a touch, so the press does not depend on the
    // button being interactable. The 31 frames are just over half a second.
    w().call(*belt, op);
    tw->frames(31);
  }
  bool on(const char* name) { return w().find(name)->button->interactable; }
};

TEST_F(ToppingBelt, FiveRightPressesThenOneLeft) {
  EXPECT_EQ(run(w()).belts.topping, 0);
  EXPECT_FALSE(on("LeftBtn"));
  EXPECT_TRUE(on("RightBtn"));
  // The steps are 0.787, 0.771, 0.812, 0.84 and 1.75 long, so a fixed step width would miss these
  // stops.
  constexpr std::array<float, 5> xs{-2.523f, -1.752f, -0.94f, -0.1f, 1.65f};
  for (size_t i = 0; i < xs.size(); ++i) {
    press("RightBtn");
    Object* stand = w().find("PositioningOfCake");
    EXPECT_NEAR(stand->position().x, xs[i], kTol) << "press " << i + 1;
    EXPECT_NEAR(stand->position().y, -0.7761297f, 1e-5);
    EXPECT_EQ(w().find("belt")->parent(), nullptr);
    // The belt starts at 0 and the stand at -3.31, so the distance between them stays 3.31: after
    // the first press the belt is at 0.787.
    EXPECT_NEAR(w().find("belt")->position().x, xs[i] + 3.31f, kTol) << "the belt rides along";
    EXPECT_TRUE(on("LeftBtn"));
    // Only the fifth press, with i at 4, reaches the end and switches the right button off.
    EXPECT_EQ(on("RightBtn"), i + 1 < xs.size());
  }
  // One step back from station 5 has to land on the fourth stop, xs[3], and not on a mirrored
  // distance.
  press("LeftBtn");
  EXPECT_NEAR(w().find("PositioningOfCake")->position().x, -0.1f, kTol);
  EXPECT_TRUE(on("LeftBtn") && on("RightBtn"));
  EXPECT_EQ(run(w()).belts.topping, 4);
}

}  // namespace
}  // namespace cake::test
