// Whole cakes built at the station, right and wrong, against the Cake order.
#include <string>
#include <vector>

#include "stations/cake_making/LayerTable.h"
#include "tests/cake_making/StationFixture.h"

namespace cake::test {
namespace {

// One cake: the order, the presses and the expected verdict. The vectors hold one entry per layer,
// bottom first, and need equal lengths because the test indexes them together.
struct OrderCase {
  const char* name;
  int demo;
  // Counted from 1, while moulds below counts from 0: ordered shape 2 is met by mould 1.
  int shape;                                             // ordered shape, 1 to 3
  std::vector<int> colours, creams;                      // ordered, per layer
  std::vector<int> moulds, chosenColours, chosenCreams;  // what the player presses
  bool accepted;
};

// Where the layers' pieces go on the carrier, by layer; cream heights by mould number.
constexpr float kLift[3] = {0, 0.366f, 0.73f};
// Together with the creams below, the draw orders run 4, 5, 6, 7, 8, 9 up the cake, so each cream
// covers its own mould and the next layer covers both.
constexpr int kMouldOrder[3] = {4, 6, 8};
constexpr int kCreamOrder[3] = {5, 7, 9};
// The first index is the layer, the second the mould: the cream on mould 2 in the middle layer
// sits at 0.364.
constexpr float kCreamY[3][3] = {
    {0.2f, 0.026f, 0}, {0.58f, 0.379f, 0.364f}, {0.94f, 0.757f, 0.724f}};

// Picks the flag that tells an accepted cake of this height; any count other than 1 or 2 reads the
// triple one.
const char* latchOf(size_t layers) {
  return layers == 1   ? "for_Single_CakeAll"
         : layers == 2 ? "for_Double_CakeAll"
                       : "for_Triple_CakeAll";
}

void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << c.name;
}

class CakeOrders : public Station, public ::testing::WithParamInterface<OrderCase> {};

// Builds the cake by presses alone, then checks the pieces on the carrier, and last what follows
// from the verdict. The pieces must be right for wrong cakes too, since a mismatch is judged but
// not prevented.
TEST_P(CakeOrders, BuildsTheCakeAndAcceptsOnlyAMatch) {
  const OrderCase& c = GetParam();
  prefs(c.demo, 3, 5, 5);
  order(c.shape, c.colours, c.creams);
  load();
  size_t layers = c.colours.size();
  for (size_t L = 0; L < layers; ++L)
    buildLayer(c.moulds[L], c.chosenColours[L], c.chosenCreams[L], L + 1 == layers);

  // The cake on the carrier: layer k is mould child 2k and cream child 2k + 1.
  Object& carrier = obj("ColliderMold");
  // Stops the test on a wrong count, because the loop reads the children by index.
  ASSERT_EQ(carrier.childCount(), int(2 * layers));
  float carrierY = carrier.position().y;
  for (size_t L = 0; L < layers; ++L) {
    Object* mould = carrier.child(int(2 * L));
    Object* cream = carrier.child(int(2 * L + 1));
    EXPECT_EQ(mould->name(), "Circle" + std::to_string(L));
    // Shapes count from 1 in the path and colours from 0: mould 1 with colour 3 shows
    // Shape2/Shape3.
    EXPECT_EQ(mould->sprite->image, "CustomerOrder/ColoredShap/Shape" +
                                        std::to_string(c.moulds[L] + 1) + "/Shape" +
                                        std::to_string(c.chosenColours[L]));
    // Measured against the carrier in world space, because an accepted cake has moved to the exit
    // by now.
    EXPECT_NEAR(mould->position().y - carrierY, kLift[L], kTol);
    EXPECT_EQ(mould->sprite->order, kMouldOrder[L]);
    EXPECT_EQ(cream->sprite->image, "CakeMaking/Creams/CreamShape" +
                                        std::to_string(c.moulds[L] + 1) + "/Cream" +
                                        std::to_string(c.chosenCreams[L]));
    EXPECT_NEAR(cream->localPosition().y, kCreamY[L][c.moulds[L]], kTol);
    EXPECT_EQ(cream->sprite->order, kCreamOrder[L]);
    EXPECT_NEAR(cream->localScale().x, 1, kTol);
  }
  // Logged once for a finished cake, whether it matches or not; only the flag below tells the
  // verdict.
  EXPECT_EQ(logged("OK Is Done...."), 1);
  EXPECT_EQ(flag(latchOf(layers)), c.accepted);

  if (!c.accepted) {
    // Complete but wrong: the tools are off and only the bin is left.
    wait(3);
    EXPECT_FALSE(obj("NextBtn").activeSelf());
    EXPECT_TRUE(obj("BinButton").activeSelf());
    EXPECT_TRUE(interactable("BinButton"));
    EXPECT_FALSE(interactable("LeftBtn") || interactable("RightBtn"));
    EXPECT_FALSE(machineOn("MoldBase") || machineOn("ColorBase") || machineOn("CreamBaseChild"));
    // A rejected cake must not change the tutorial flag.
    EXPECT_EQ(prefInt("Demo"), c.demo);
    return;
  }
  // Carried out to the exit with the camera, kept for the topping scene.
  EXPECT_EQ(prefInt("Demo"), 1);
  EXPECT_TRUE(obj("NextBtn").activeSelf());
  EXPECT_FALSE(obj("BinButton").activeSelf());
  EXPECT_FALSE(machineOn("MiniDemand"));
  EXPECT_NEAR(at("ColliderMold").x, kExitX, kTol);
  EXPECT_NEAR(at("Main Camera").x, 6.54f, kTol);
  EXPECT_TRUE(carrier.keptAlive());
  EXPECT_EQ(obj("belt").parent(), nullptr);
  EXPECT_EQ(obj("Block").parent(), nullptr);
  // The latch holds: the acceptance does not run again while the flags stay true.
  obj("BinButton").setActive(true);
  wait(0.5f);
  // Acceptance hides the bin, so a bin that stays visible for half a second shows that it did not
  // run a second time.
  EXPECT_TRUE(obj("BinButton").activeSelf());
}

// Each rejected case differs from its order in one piece. In OneLayerWrongShape mould 0 gives
// shape 1 where 2 is ordered; in ThreeLayersTopCreamWrong only the last cream is off, 0 for 1.
INSTANTIATE_TEST_SUITE_P(
    Orders, CakeOrders,
    ::testing::Values(
        OrderCase{"TutorialCake", 0, 1, {0}, {0}, {0}, {0}, {0}, true},
        OrderCase{"OneLayer", 1, 2, {3}, {1}, {1}, {3}, {1}, true},
        OrderCase{"OneLayerWrongCream", 1, 2, {3}, {1}, {1}, {3}, {2}, false},
        OrderCase{"OneLayerWrongShape", 1, 2, {3}, {1}, {0}, {3}, {1}, false},
        OrderCase{"TwoLayers", 1, 1, {2, 4}, {3, 0}, {0, 0}, {2, 4}, {3, 0}, true},
        OrderCase{"TwoLayersWrongColourOnTop", 1, 3, {2, 1}, {0, 0}, {2, 2}, {2, 3}, {0, 0}, false},
        OrderCase{"ThreeLayers", 1, 3, {1, 4, 2}, {0, 3, 4}, {2, 2, 2}, {1, 4, 2}, {0, 3, 4}, true},
        OrderCase{"ThreeLayersTopCreamWrong",
                  1,
                  2,
                  {0, 1, 2},
                  {1, 1, 1},
                  {1, 1, 1},
                  {0, 1, 2},
                  {1, 1, 0},
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Station, TwoLayerCakeWithAWrongColourLogsItEveryFrame) {
  prefs(1);
  order(1, {2, 1}, {0, 0});
  load();
  buildLayer(0, 2, 0, false);
  buildLayer(0, 3, 0, true);
  // Moves the log cursor past the lines of the building phase, so the count below covers just the
  // next second: 60 frames, one line each.
  logged("");  // start counting from here
  wait(1);
  EXPECT_GE(logged("All Color is Not Ok...................................."), 60);
  // Only the top colour is wrong, 3 for 1. Shapes and creams match, so the other two flags stay
  // true.
  EXPECT_FALSE(flag("for_Double_Cake2"));
  EXPECT_TRUE(flag("for_Double_Cake1"));
  EXPECT_TRUE(flag("for_Double_Cake3"));
}

TEST_F(Station, EachClosedLayerLeavesTheCarrierAtTheCreamMachine) {
  prefs(1);
  order(2, {0, 1, 2}, {3, 4, 0});
  load();
  for (int L = 0; L < 2; ++L) {
    // Passes true although more layers follow, to keep the carrier at the cream machine for the
    // checks; the two left() calls below then do what buildLayer() skipped. The creams 3 + L
    // follow the order's 3 and 4.
    buildLayer(1, L, 3 + L, true);
    EXPECT_EQ(op({{"op", "get"}, {"field", "CakeMaking.CakeDifferentLayers"}})["value"], L + 1);
    EXPECT_NEAR(at("ColliderMold").x, kCreamStationX, kTol);
    EXPECT_TRUE(interactable("LeftBtn"));
    EXPECT_FALSE(interactable("RightBtn"));
    EXPECT_TRUE(obj("CreamPanel").activeSelf());
    EXPECT_TRUE(machineOn("MoldBase") && machineOn("ColorBase") && machineOn("CreamBaseChild"));
    EXPECT_FALSE(flag("for_Triple_CakeAll")) << "the acceptance waits for the top layer";
    // A closed lower layer must not count as a finished cake, even though all its pieces match.
    EXPECT_EQ(logged("OK Is Done...."), 0);
    left();
    left();
  }
  buildLayer(1, 2, 0, true);
  EXPECT_EQ(logged("OK Is Done...."), 1);
  EXPECT_TRUE(flag("for_Triple_CakeAll"));
  // The colour press sounds on every layer, like the mould press.
  int presses = 0;
  for (const auto& p : w().audio().played()) presses += p.clip == "sounds/Press.wav";
  // Three layers with one mould and one colour press each; the cream press does not add to this
  // clip.
  EXPECT_EQ(presses, 6);
}

}  // namespace
}  // namespace cake::test
