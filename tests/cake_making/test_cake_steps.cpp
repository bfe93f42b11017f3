// The mould, colour and cream steps: choosing again, and refusals at the wrong machine.
#include <string>

#include "stations/belts/BeltController.h"
#include "stations/cake_making/CakeMaking.h"
#include "stations/cake_making/LayerTable.h"
#include "tests/cake_making/StationFixture.h"

namespace cake::test {
namespace {

TEST_F(Station, MouldChoiceClonesOneNamedMouldAndRecordsItsShape) {
  prefs(1);
  order(3, {0}, {0});
  load();
  tap("MoldBase");
  tap("Mold3Btn");
  // Recorded at the moment of the choice; the mould rides down under the head.
  EXPECT_EQ(op({{"op", "get"}, {"field", "CakeMaking.CakeShapLayerMatch"}})["value"],
            Json::array({3}));
  EXPECT_TRUE(flag("ShapLayerBool1"));
  EXPECT_EQ(logged("Yes 0 is Equal"), 1);
  // The new mould hangs on the press head first and changes its parent to the carrier during the
  // press, as the check after the wait shows.
  EXPECT_EQ(obj("Circle0").parent(), &obj("MoldBase"));
  EXPECT_FALSE(obj("MoldPanel").activeSelf());
  // The belt is held while the head is down, or the carrier could leave from under it.
  EXPECT_FALSE(interactable("RightBtn"));
  wait(1.1f);
  Object& mould = obj("Circle0");
  EXPECT_EQ(mould.parent(), &obj("ColliderMold"));
  EXPECT_EQ(mould.sprite->image, "CakeMaking/Moulding/Moulds on belt/M2");
  // The head is back at its rest height once the press is over.
  EXPECT_NEAR(at("MoldBase").y, 0.91f, kTol);
  EXPECT_EQ(runState().choices.MoldSpriteNumber, 2);
}

TEST_F(Station, AColourChosenAgainBeforeTheCreamReplacesTheFirst) {
  prefs(1);
  order(2, {3}, {1});
  load();
  mould(1);
  right();
  colour(1);
  EXPECT_FALSE(flag("ShapColorBool1"));
  // The panel is still open after the first colour, so the button is tapped without opening the
  // machine again.
  tap("Cake4Btn");
  wait(1.1f);
  // The second choice overwrites the entry of the open layer. Appending would give [1, 3] and
  // shift the layers above.
  EXPECT_EQ(op({{"op", "get"}, {"field", "CakeMaking.CakeColorLayerMatch"}})["value"],
            Json::array({3}));
  EXPECT_TRUE(flag("ShapColorBool1"));
  EXPECT_EQ(obj("Circle0").sprite->image, "CustomerOrder/ColoredShap/Shape2/Shape3");
  right();
  tap("CreamBaseChild");
  tap("Cream2Btn");
  // The verdict falls soon after the choice; the test does not need the full cream press.
  wait(0.1f);
  EXPECT_TRUE(flag("for_Single_CakeAll"));
}

// Recording a colour and pressing it are separate: the choice is stored and compared with the
// order even with an empty carrier, but the head stays at its rest height.
TEST_F(Station, AColourBeforeTheMouldIsRecordedButPressesNothing) {
  prefs(1);
  order(1, {4}, {0});
  load();
  right();
  tap("ColorBase");
  tap("Cake5Btn");
  EXPECT_EQ(runState().choices.ColorSpriteNumber, 4);
  EXPECT_TRUE(flag("ShapColorBool1"));
  EXPECT_NEAR(at("ColorBase").y, 1.33052f, kTol);
  EXPECT_TRUE(obj("CakePanel").activeSelf()) << "nothing pressed: the tools stay";
  EXPECT_EQ(obj("ColliderMold").childCount(), 0);
}

// A new mould drops the colour of the layer. The cream machine must then refuse until the colour
// step is done again, which the second half of the test goes through.
TEST_F(Station, AMouldChosenAgainAfterColouringMustBeColouredAnew) {
  prefs(1);
  order(2, {2}, {4});
  load();
  mould(0);
  right();
  colour(2);
  left();
  mould(1);
  Object& carrier = obj("ColliderMold");
  ASSERT_EQ(carrier.childCount(), 1) << "the layer's mould is re-shaped, not doubled";
  EXPECT_EQ(carrier.child(0)->sprite->image, "CakeMaking/Moulding/Moulds on belt/M1");
  // The new shape takes the place of the old entry, so the list still has one item for the one
  // open layer.
  EXPECT_EQ(op({{"op", "get"}, {"field", "CakeMaking.CakeShapLayerMatch"}})["value"],
            Json::array({2}));

  right();
  right();
  // Taps directly because cream() would wait 3.1 s, and the refusal animation is checked after 0.1
  // s.
  tap("CreamBaseChild");
  tap("Cream5Btn");
  wait(0.1f);
  EXPECT_EQ(animatorState("CreamBase"), "CreamHit");
  EXPECT_EQ(carrier.childCount(), 1) << "no cream on an uncoloured mould";
  EXPECT_EQ(obj("CreamMachineLayer").sprite->image, "CakeMaking/Machines/L5")
      << "the machine shows the cream even when it refuses";
  EXPECT_EQ(obj("CreamMachineLayer").sprite->tint.a, 1);

  // One step back from the cream machine is the colour machine. With the colour renewed the same
  // cream is accepted.
  left();
  colour(2);
  right();
  cream(4);
  EXPECT_EQ(carrier.childCount(), 2);
  EXPECT_TRUE(flag("for_Single_CakeAll"));
}

// How far each head comes down, per layer: h minus the layer's value, h being the carrier
// tray's height (0.3).
TEST_F(Station, PressHeadsComeDownLessForEachHigherLayer) {
  // With h at 0.3, the first mould press goes down by 1.6 to -1.3. The later layers stop 0.2
  // higher each time, as the cake below them has grown.
  constexpr float kMould[3] = {-1.3f, -1.1f, -0.9f};
  constexpr float kColour[3] = {-1.3f, -0.8f, -0.5f};
  constexpr float kCream[3] = {-1.2f, -0.8f, -0.5f};
  prefs(1);
  order(1, {0, 0, 0}, {0, 0, 0});
  load();
  // Presses the button and follows the head frame by frame: its lowest point and x there.
  auto press = [&](const char* button, const char* head, float seconds) {
    tap(button);
    // The rest position is the starting value, so a head that never moves returns its rest height
    // and fails the comparison.
    Vec3 low = at(head);
    for (int f = 0; f < int(seconds * 60); ++f) {
      wait(1.0f / 60);
      // Only a lower point replaces the old one, so x belongs to the first frame at the lowest
      // height.
      if (at(head).y < low.y) low = at(head);
    }
    return low;
  };
  for (int L = 0; L < 3; ++L) {
    tap("MoldBase");
    Vec3 m = press("Mold1Btn", "MoldBase", 1.1f);
    EXPECT_NEAR(m.y, kMould[L], kTol) << L;
    EXPECT_NEAR(m.x, -2.54f, kTol);
    right();
    tap("ColorBase");
    Vec3 c = press("Cake1Btn", "ColorBase", 1.1f);
    EXPECT_NEAR(c.y, kColour[L], kTol) << L;
    EXPECT_NEAR(c.x, 0.355f, kTol);
    right();
    tap("CreamBaseChild");
    // The tap goes to CreamBaseChild, but the part that moves is CreamBase.
    Vec3 k = press("Cream1Btn", "CreamBase", 3.1f);
    EXPECT_NEAR(k.y, kCream[L], kTol) << L;
    EXPECT_NEAR(k.x, 3.051f, kTol);
    EXPECT_NEAR(at("CreamBase").y, 0.865f, kTol) << "back at rest";
    // The cake is complete after the third cream, so the belt is not moved again.
    if (L == 2) break;
    left();
    left();
  }
  EXPECT_TRUE(flag("for_Triple_CakeAll"));
}

// A choice at the wrong machine: refused with that machine's animation, nothing placed, and
// the belt buttons put back for the station the carrier stands at.
struct Refusal {
  // Where the carrier stands, in right presses from the mould machine.
  int station;
  const char* machine;  // tapped to open the panel
  const char* button;
  const char* head;  // whose animation plays
  const char* state;
  // The belt buttons expected after the refusal: only right at station 0, both at 1, only left at
  // 2.
  bool left, right;
  float carrierX;  // after a colour refusal re-centres the carrier
};

void PrintTo(const Refusal& r, std::ostream* os) {
  *os << r.button << " at station " << r.station;
}

class Refusals : public Station, public ::testing::WithParamInterface<Refusal> {};

// Makes a choice the station cannot carry out and checks that the refusal leaves a usable belt.
// The buttons are forced off first, so finding them on shows that the refusal itself restored
// them.
TEST_P(Refusals, RestoreTheBeltButtons) {
  const Refusal& r = GetParam();
  prefs(1);
  order(1, {0}, {0});
  load();
  for (int s = 0; s < r.station; ++s) {
    right();
  }
  tap(r.machine);
  // Nudge the carrier a little and hold the belt still, as in the middle of a move.
  Object& carrier = obj("ColliderMold");
  carrier.setLocalPosition(carrier.localPosition() + Vec3{0.2f, 0, 0});
  setBeltButtons(w(), false, false);
  tap(r.button);
  EXPECT_EQ(animatorState(r.head), r.state);
  // Time for the carrier to glide back to its station after a refused colour.
  wait(0.6f);
  EXPECT_EQ(interactable("LeftBtn"), r.left);
  EXPECT_EQ(interactable("RightBtn"), r.right);
  EXPECT_NEAR(carrier.position().x, r.carrierX, kTol);
  EXPECT_NEAR(carrier.position().y, kCarrierY, kTol);
  // A refusal places nothing, and the line below checks that the station number did not move
  // either.
  EXPECT_EQ(carrier.childCount(), 0);
  EXPECT_EQ(runState().belts.cakeMaking, r.station);
}

// The nudge is 0.2. A refused colour takes it back, so the carrier ends at -2.54 or 2.97; a
// refused mould leaves it, giving 0.34 + 0.2 = 0.54 and 2.97 + 0.2 = 3.17.
INSTANTIATE_TEST_SUITE_P(
    WrongMachine, Refusals,
    ::testing::Values(
        Refusal{0, "ColorBase", "Cake1Btn", "ColorBase", "ColorHit", false, true, -2.54f},
        Refusal{1, "MoldBase", "Mold1Btn", "MoldBase", "Hit", true, true, 0.54f},
        Refusal{2, "MoldBase", "Mold1Btn", "MoldBase", "Hit", true, false, 3.17f},
        Refusal{2, "ColorBase", "Cake1Btn", "ColorBase", "ColorHit", true, false, 2.97f}),
    [](const auto& info) {
      // The first four letters and the station give names such as CakeAtStation0. GoogleTest needs
      // them unique, so a second case with the same button kind and station would clash.
      return std::string(info.param.button).substr(0, 4) + "AtStation" +
             std::to_string(info.param.station);
    });

TEST_F(Station, ACreamRefusedAtTheWrongMachineChangesNoButtons) {
  prefs(1);
  order(1, {0}, {0});
  load();
  tap("CreamBaseChild");
  // The reverse of what station 0 normally has, so a refusal that restored the buttons would show
  // up in the checks below.
  setBeltButtons(w(), true, false);
  tap("Cream1Btn");
  wait(0.1f);
  EXPECT_EQ(animatorState("CreamBase"), "CreamHit");
  EXPECT_TRUE(interactable("LeftBtn"));
  EXPECT_FALSE(interactable("RightBtn"));
  // The choice is logged once even though the machine refuses it.
  EXPECT_EQ(logged("Cream0"), 1);
}

}  // namespace
}  // namespace cake::test
