// The mould carrier while something carries it: a belt move, a re-centring. What rides along
// with it is never part of the cake, and no machine works on a carrier that is not standing.
#include <string>

#include "tests/cake_making/StationFixture.h"

namespace cake::test {
namespace {

struct MovingCarrier : Station {
  void frames(int n) { op({{"op", "step"}, {"frames", n}}); }

  /// After a mould choice made while the carrier was on its way: the belt and the block are
  /// back on their own, untouched, and a mould chosen once the carrier stands is layer 0.
  void expectRidersLeftAlone() {
    EXPECT_EQ(animatorState("MoldBase"), "Hit") << "the choice came too soon and was refused";
    wait(1.2f);
    for (const char* rider : {"belt", "Block"})
      EXPECT_EQ(obj(rider).parent(), nullptr) << rider << " is no layer of the cake";
    EXPECT_EQ(obj("belt").sprite->image, "Belt/Belt");
    EXPECT_EQ(obj("Block").sprite->image, "Belt/Block");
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
};

TEST_F(MovingCarrier, AMouldChosenInTheLastFramesOfABeltMoveTakesNoRider) {
  prefs(1);
  order(2, {0}, {0});
  load();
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
  prefs(1);
  order(2, {0}, {0});
  load();
  tap("ColorBase");
  tap("Cake1Btn");  // refused at the mould machine: the carrier is re-centred there
  tap("MoldBase");
  ASSERT_EQ(obj("Block").parent(), &obj("ColliderMold"));
  tap("Mold2Btn");
  expectRidersLeftAlone();
}

}  // namespace
}  // namespace cake::test
