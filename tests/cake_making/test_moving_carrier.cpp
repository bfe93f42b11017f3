// The mould carrier while something carries it: a belt move, a re-centring. What rides along
// with it is never part of the cake, and no machine works on a carrier that is not standing.
#include <array>
#include <ostream>
#include <string>

#include "stations/belts/BeltController.h"
#include "tests/cake_making/StationFixture.h"

namespace cake::test {
namespace {

struct MovingCarrier : Station {
  void frames(int n) { op({{"op", "step"}, {"frames", n}}); }
  /// Presses a belt button as its click handler would, whether it is interactable or not.
  void press(const char* button) { w().call(*w().firstOfClass("BeltController"), button); }
  bool beltButtonsOff() { return !interactable("LeftBtn") && !interactable("RightBtn"); }

  /// The carrier stands at station s with "belt" and "Block" where the belt put them: they
  /// keep their offsets from the carrier, which they had when it arrived at the mould machine.
  void expectAtStation(int s) {
    constexpr std::array<float, 3> xs{-2.54f, 0.34f, 2.97f};
    EXPECT_EQ(runState().belts.cakeMaking, s);
    EXPECT_NEAR(at("ColliderMold").x, xs[size_t(s)], kTol);
    EXPECT_NEAR(at("belt").x - at("ColliderMold").x, beltOffset_, kTol) << "the belt rode along";
    EXPECT_NEAR(at("Block").x - at("ColliderMold").x, blockOffset_, kTol) << "the block too";
    EXPECT_EQ(obj("belt").parent(), nullptr);
    EXPECT_EQ(obj("Block").parent(), nullptr);
  }
  void loadAt0(int demo) {
    prefs(demo);
    order(1, {0}, {0});
    load();
    beltOffset_ = at("belt").x - at("ColliderMold").x;
    blockOffset_ = at("Block").x - at("ColliderMold").x;
  }

  /// After a mould choice made while the carrier was on its way: the belt and the block are
  /// back on their own, untouched, and a mould chosen once the carrier stands is layer 0.
  void expectRidersLeftAlone() {
    EXPECT_EQ(animatorState("MoldBase"), "Hit") << "the choice came too soon and was refused";
    wait(1.2f);
    for (const char* rider : {"belt", "Block"})
      EXPECT_EQ(obj(rider).parent(), nullptr) << rider << " is no layer of the cake";
    EXPECT_EQ(obj("belt").sprite->image, "Belt/Belt");
    // The block is drawn as nothing: it must not have taken a mould's picture.
    EXPECT_FALSE(obj("Block").sprite.has_value()) << "the block became a mould";
    EXPECT_EQ(obj("ColliderMold").childCount(), 0);

    tap("MoldBase");
    tap("Mold2Btn");
    wait(1.1f);
    Object& carrier = obj("ColliderMold");
    ASSERT_EQ(carrier.childCount(), 1);
    EXPECT_EQ(carrier.child(0)->name(), "Circle0");
    EXPECT_EQ(carrier.child(0)->sprite->image, "CakeMaking/Moulding/Moulds on belt/M1");
    EXPECT_EQ(op({{"op", "get"}, {"field", "CakeMaking.CakeShapLayerMatch"}})["value"],
              Json::array({2}));
  }

 private:
  float beltOffset_ = 0, blockOffset_ = 0;
};

TEST_F(MovingCarrier, AMouldChosenInTheLastFramesOfABeltMoveTakesNoRider) {
  loadAt0(1);
  right();
  tap("MoldBase");
  tap("LeftBtn");
  // The carrier is under the mould machine for the move's last frames, "belt" and "Block"
  // still under it.
  frames(23);
  ASSERT_TRUE(flag("MoldAlert"));
  ASSERT_EQ(obj("belt").parent(), &obj("ColliderMold"));
  tap("Mold2Btn");
  expectRidersLeftAlone();
}

TEST_F(MovingCarrier, AMouldChosenDuringTheReCentringAfterARefusalTakesNoRider) {
  loadAt0(1);
  tap("ColorBase");
  tap("Cake1Btn");  // refused at the mould machine: the carrier is re-centred there
  tap("MoldBase");
  ASSERT_EQ(obj("Block").parent(), &obj("ColliderMold"));
  tap("Mold2Btn");
  expectRidersLeftAlone();
}

// A refused choice while the belt moves does not hand the belt buttons back before the move
// has ended, so no second move can start under the first.
struct RefusalCase {
  int from;             // station the carrier leaves
  const char* machine;  // whose panel is open
  const char* choice;   // the refused choice, made during the move
  const char* move;     // the belt button that starts the move
  int to;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.choice << " during " << c.move << " from " << c.from;
}

class RefusalDuringAMove : public MovingCarrier,
                           public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalDuringAMove, SetsTheBeltButtonsOnceTheMoveHasEnded) {
  const RefusalCase& c = GetParam();
  loadAt0(1);
  for (int s = 0; s < c.from; ++s) right();
  tap(c.machine);
  tap(c.move);
  frames(10);
  tap(c.choice);
  EXPECT_TRUE(beltButtonsOff());
  tap("RightBtn");
  tap("LeftBtn");
  frames(10);
  EXPECT_TRUE(beltButtonsOff()) << "the move is still under way";
  frames(8);
  expectAtStation(c.to);
  // The refusal table at the colour machine: both ways open.
  EXPECT_TRUE(interactable("LeftBtn") && interactable("RightBtn"));
  EXPECT_EQ(obj("ColliderMold").childCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusalDuringAMove,
                         ::testing::Values(RefusalCase{2, "MoldBase", "Mold2Btn", "LeftBtn", 1},
                                           RefusalCase{2, "ColorBase", "Cake2Btn", "LeftBtn", 1}));

TEST_F(MovingCarrier, TheBinDropsARefusalsBeltButtonsWaitingForTheMove) {
  loadAt0(1);
  mould(0);
  right();
  tap("MoldBase");  // the mould panel opens while the carrier stands at the colour machine
  tap("RightBtn");
  frames(4);
  tap("Mold1Btn");  // refused: the carrier is on its way
  tap("BinButton");
  wait(1.0f);
  EXPECT_NEAR(at("ColliderMold").x, 5.86f, kTol);
  EXPECT_TRUE(beltButtonsOff()) << "no way back onto the belt from the bin area";
}

// In the tutorial the mould machine is switched off once its press has ended, so its flag still
// says the carrier is under it while the belt takes it to the colour machine.
TEST_F(MovingCarrier, TheTutorialsStaleMouldFlagPressesNothingDuringAMove) {
  loadAt0(0);
  mould(0);
  tap("RightBtn");
  frames(10);
  ASSERT_TRUE(flag("MoldAlert"));
  // The panel closed as the carrier left; a press that reaches the handler all the same.
  w().call(*w().firstOfClass("CakeMaking"), "MoldButtons", 0);
  frames(1);
  EXPECT_EQ(animatorState("MoldBase"), "Hit");
  EXPECT_TRUE(beltButtonsOff());
  tap("LeftBtn");
  wait(0.6f);
  expectAtStation(1);
  EXPECT_NEAR(at("MoldBase").y, 0.91f, kTol) << "the mould head stayed up";
  Object& carrier = obj("ColliderMold");
  ASSERT_EQ(carrier.childCount(), 1);
  EXPECT_NEAR(carrier.child(0)->position().x, 0.34f, kTol) << "the mould rode along";
  expectArrow(0.32f, 1.91f, "the tutorial points at the colour machine");
  EXPECT_TRUE(machineOn("ColorBase"));
}

// counterF names the station the carrier stands at, whatever reaches the belt's handlers.
struct PressCase {
  int from;            // station the carrier stands at, reached by right presses
  const char* first;   // a press from there
  const char* second;  // a second press: while the first move runs, or null
  int station;         // where the carrier ends
};

void PrintTo(const PressCase& c, std::ostream* os) {
  *os << c.first << (c.second ? std::string(" then ") + c.second : "") << " from " << c.from;
}

class BeltPresses : public MovingCarrier, public ::testing::WithParamInterface<PressCase> {};

TEST_P(BeltPresses, APressWhileTheBeltMovesOrPastItsEndIsIgnored) {
  const PressCase& c = GetParam();
  loadAt0(1);
  for (int s = 0; s < c.from; ++s) right();
  press(c.first);
  if (c.second) {
    frames(10);
    press(c.second);
  }
  wait(1.1f);
  expectAtStation(c.station);
}

INSTANTIATE_TEST_SUITE_P(Cases, BeltPresses,
                         ::testing::Values(PressCase{0, "RightBtn", "RightBtn", 1},
                                           PressCase{0, "RightBtn", "LeftBtn", 1},
                                           PressCase{2, "LeftBtn", "RightBtn", 1},
                                           PressCase{0, "LeftBtn", nullptr, 0},
                                           PressCase{2, "RightBtn", nullptr, 2}));

}  // namespace
}  // namespace cake::test
