/*
 * Drives the topping station from the cake's arrival to the change into packing and checks slots,
 * locks, station buttons, flights and hints. Each test fills the run state and the carried objects
 * first, loads the scene, then lets frames pass, because arrivals, flights and opening panels take
 * game time. Taps go through the driver like a finger, while direct calls reach the scene's
 * operations even when their button is hidden or out of reach. Short waits look at the scene in
 * mid-flight, longer ones at the landed result.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/ShippedCatalogue.h"
#include "tests/topping/StationTest.h"

namespace cake::test {
namespace {

// Height at which the stand rests; moving it by hand must keep this value so that only x changes.
constexpr float kStandY = -0.7761297f;

struct ToppingTest : StationTest {
  // The order asks for topping 2 and centre topping 1; every choice is unlocked.
  void orderAndOpen(int layers, Json prefs = {{"ToppingLock", 5}, {"TopLock", 5}}) {
    // Run state, kept-alive objects and prefs are all set before the load, so the scene finds them
    // when it starts.
    RunState& r = runState();
    r.order.CakeTopping = 2;
    r.order.CakeLayerTopping = {2};
    r.order.CakeLayerTopTopping = {1};
    // The run stores the layer count less one: two layers are written as 1.
    r.choices.CakeTotalNumber = layers - 1;
    cakeStandIn(layers);
    Object& order = world().create("CakeOrder");
    world().keepAlive(order);
    setPrefs(prefs);
    load("ToppingScene");
  }
  // Dereferences the lookup directly, so it may be called only while the topping scene is loaded.
  ToppingScene& scene() { return *world().find("ToppingScene")->get<ToppingScene>(); }
  void call(const std::string& operation, int arg) { world().call(scene(), operation, arg); }
  /// Puts the cake stand at a station directly, as if the belt had brought it there.
  void standAt(float x) {
    // The x picks the station, for example -2.523 for glass 1 or 1.65 for the centre machine. The
    // frames after it let the scene notice the new place.
    world().find("PositioningOfCake")->setLocalPosition({x, kStandY, 0});
    wait(2.0f / 60);
  }
  // Visible means that both choices match, not that the button can be pressed: during a flight it
  // is shown but not interactable.
  bool nextShown() { return shown("NextBtn"); }
};

// Expected local heights of the two slots on the cake for one layer count. They are listed case by
// case because the steps between them are uneven: the topping slot rises by 0.349, then by 0.369.
struct SlotCase {
  int layers;
  float toppingY, centreY;
};

class ToppingSlotHeights : public ToppingTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(ToppingSlotHeights, SlotsSitOnTheTopLayer) {
  // The numbers differ so that a mix-up shows in the image path: mould 1 gives folder
  // ToppingShape2, one higher, and colour 3 gives Topping3 unchanged.
  runState().choices.MoldSpriteNumber = 1;
  runState().choices.ColorSpriteNumber = 3;
  orderAndOpen(GetParam().layers);
  Json topping = find("MainTopping"), centre = find("MainTop");
  ASSERT_FALSE(topping.is_null());
  ASSERT_FALSE(centre.is_null());
  EXPECT_EQ(topping["parent"], "ColliderMold");
  EXPECT_NEAR(topping["local"][1].get<float>(), GetParam().toppingY, 1e-5);
  EXPECT_NEAR(centre["local"][1].get<float>(), GetParam().centreY, 1e-5);
  EXPECT_EQ(topping["local"][0], 0.0f);
  // The topping slot draws at 12 and the centre slot at 15; a flying topping at 13 passes between
  // them.
  EXPECT_EQ(topping["sprite"]["order"], 12);
  EXPECT_EQ(centre["sprite"]["order"], 15);
  // The centre slot exists from the start but is scaled to nothing until a centre piece lands and
  // sets it to full size.
  EXPECT_EQ(centre["scale"], Json::array({0.0f, 0.0f, 0.0f}));
  // Before any choice the slot carries the colour number as its topping.
  EXPECT_EQ(topping["sprite"]["image"], "CustomerOrder/Toppings/ToppingShape2/Topping3");
}

INSTANTIATE_TEST_SUITE_P(Layers, ToppingSlotHeights,
                         ::testing::Values(SlotCase{1, 0.26f, 0.158f}, SlotCase{2, 0.609f, 0.57f},
                                           SlotCase{3, 0.978f, 0.908f}));

TEST_F(ToppingTest, AnOutOfRangeLayerCountMakesNoSlots) {
  // Four layers store 3 in the run, one past the largest case that has slot heights.
  orderAndOpen(4);
  EXPECT_TRUE(find("MainTopping").is_null());
  EXPECT_TRUE(find("MainTop").is_null());
}

TEST_F(ToppingTest, TheStandBringsTheCakeInBeforeTheBeltMayMove) {
  orderAndOpen(1);
  // On arrival both cake and belt hang on the stand, so moving the stand carries them in together.
  Json cake = find("ColliderMold");
  EXPECT_EQ(cake["parent"], "PositioningOfCake");
  EXPECT_TRUE(world().find("ColliderMold")->collider == std::nullopt);
  EXPECT_EQ(find("belt")["parent"], "PositioningOfCake");
  EXPECT_FALSE(interactable("RightBtn"));
  EXPECT_FALSE(interactable("LeftBtn"));

  wait(1.05f);
  Vec3 stand = local("PositioningOfCake");
  // The stand stops at the first station, which is why only the right button and the first glass
  // become usable.
  EXPECT_NEAR(stand.x, -3.31f, 1e-4);
  EXPECT_NEAR(stand.y, kStandY, 1e-5);
  // The cake keeps the world height it was carried over with, although it now hangs on a stand at
  // another height.
  EXPECT_NEAR(find("ColliderMold")["world"][1].get<float>(), -0.6f, 1e-4);
  // Once the cake is in, the belt is released from the stand, so later moves of the stand no
  // longer drag it along.
  EXPECT_TRUE(find("belt")["parent"].is_null());
  EXPECT_TRUE(interactable("RightBtn"));
  EXPECT_FALSE(interactable("LeftBtn"));
  EXPECT_TRUE(interactable("TBtn0"));
}

// The player's way through the station: glass 2, the centre machine, then a wrong glass and
// the right one again.
TEST_F(ToppingTest, NextFollowsTheMatchOfBothChoices) {
  orderAndOpen(2);
  wait(1.05f);
  // One press moves one station, so two presses lead from station 0 to glass 2; each needs its
  // wait before the next.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(tap("RightBtn"), "RightBtn");
    wait(0.55f);
  }
  EXPECT_EQ(tap("TBtn2"), "TBtn2");
  wait(0.55f);
  EXPECT_TRUE(get("ToppingScene.Topping1"));
  EXPECT_FALSE(nextShown()) << "the centre topping is still missing";

  // Three more stations lead from glass 2 to 5, the centre machine.
  for (int i = 0; i < 3; ++i) {
    tap("RightBtn");
    wait(0.55f);
  }
  EXPECT_EQ(tap("TBtn5"), "TBtn5");
  // The centre panel needs about a second to open, longer than a belt step or a flight.
  wait(1.05f);
  EXPECT_TRUE(shown("ToppingTop"));
  EXPECT_EQ(tap("CakeTop2Btn"), "CakeTop2Btn");
  wait(0.55f);
  // The button names count from one and the stored number from zero, so CakeTop2Btn chooses 1, the
  // ordered piece.
  EXPECT_EQ(get("ToppingScene.CakeTopNumber"), 1);
  EXPECT_EQ(find("MainTop")["sprite"]["image"], "CustomerOrder/Centre Pieces/CenterTopping1");
  EXPECT_TRUE(nextShown());

  // Two steps back from 5 reach glass 3, a wrong topping: the match is lost and Next disappears
  // again.
  for (int i = 0; i < 2; ++i) {
    tap("LeftBtn");
    wait(0.55f);
  }
  tap("TBtn3");
  wait(0.55f);
  EXPECT_FALSE(get("ToppingScene.Topping1"));
  EXPECT_FALSE(nextShown());
  EXPECT_EQ(find("MainTopping")["sprite"]["image"],
            "CustomerOrder/Toppings/ToppingShape1/Topping3");

  tap("LeftBtn");
  wait(0.55f);
  tap("TBtn2");
  wait(0.55f);
  EXPECT_TRUE(nextShown());
  // Glasses 2, 3 and 2 were chosen in turn, yet one entry remains: a new choice replaces the
  // layer's entry instead of adding to it.
  EXPECT_EQ(get("ToppingScene.CakeTopMatch"), Json::array({2}));
  EXPECT_EQ(get("ToppingScene.CakeTopCenterMatch"), Json::array({1}));
}

TEST_F(ToppingTest, ASecondToppingDuringTheFlightIsIgnored) {
  orderAndOpen(1);
  wait(1.05f);
  // Called directly because the panel with the buttons is hidden during the flight and a tap could
  // not test the guard itself.
  call("Toping_Button", 0);
  EXPECT_FALSE(shown("UiPanal"));
  // The slot is made transparent for the flight, so the topping is not seen twice.
  EXPECT_EQ(find("MainTopping")["sprite"]["tint"][3], 0.0f);
  wait(0.2f);
  call("Toping_Button", 1);
  EXPECT_EQ(get("ToppingScene.ToppingNumber"), 0);
  // The choice counts from the press, not from the landing, so the ignored second call must leave
  // both values alone.
  EXPECT_EQ(get("ToppingScene.CakeTopMatch"), Json::array({0}));

  wait(0.35f);
  EXPECT_TRUE(find("Deco").is_null()) << "the one flying topping has landed";
  EXPECT_TRUE(shown("UiPanal"));
  EXPECT_TRUE(get("ToppingScene.ToppingAlrt"));
  Json slot = find("MainTopping");
  EXPECT_EQ(slot["sprite"]["image"], "CustomerOrder/Toppings/ToppingShape1/Topping0");
  EXPECT_EQ(slot["sprite"]["tint"][3], 1.0f);
  EXPECT_EQ(slot["scale"], Json::array({1.0f, 1.0f, 1.0f}));
}

TEST_F(ToppingTest, TheToppingFliesFromItsGlassOntoTheSlot) {
  orderAndOpen(3);
  wait(1.05f);
  call("Toping_Button", 0);
  Json deco = find("Deco");
  ASSERT_FALSE(deco.is_null());
  EXPECT_EQ(deco["parent"], "ColliderMold");
  EXPECT_EQ(deco["sprite"]["order"], 13);
  // Read before any frame passes: the piece already belongs to the cake but still starts at its
  // glass in world space.
  EXPECT_NEAR(deco["world"][0].get<float>(), find("Glass0")["world"][0].get<float>(), 1e-4);
  wait(0.55f);
  EXPECT_TRUE(find("Deco").is_null());
  EXPECT_EQ(find("MainTopping")["sprite"]["image"],
            "CustomerOrder/Toppings/ToppingShape1/Topping0");
}

TEST_F(ToppingTest, TheHintWobbleEndsAtTheFirstChoice) {
  orderAndOpen(1);
  // Looks for the effect among the object's attached behaviours, not for movement, so it holds at
  // any moment of the wobble.
  auto wobbles = [&](const std::string& name) {
    Json o = find(name);
    for (const auto& b : o["behaviours"])
      if (b["class"] == "ButtonEffect") return true;
    return false;
  };
  // The order asks for topping 2, so only that glass gives the hint.
  EXPECT_TRUE(wobbles("T2"));
  EXPECT_FALSE(wobbles("T0"));
  wait(1.05f);

  call("Toping_Button", 0);  // a wrong one
  wait(2.0f / 60);
  Json hint = find("T2");
  EXPECT_FALSE(wobbles("T2"));
  // Removing the effect is not enough: its tween must end too and the glass stand upright, or it
  // would stay tilted wherever the wobble stopped.
  EXPECT_EQ(hint["tweens"], 0);
  EXPECT_NEAR(hint["rotation"].get<float>(), 0.0f, 1e-5);
  wait(0.55f);
  call("Toping_Button", 2);
  wait(0.55f);
  EXPECT_FALSE(wobbles("T2")) << "it does not come back";
}

// Unlock counts as stored in the prefs, with the number of covers expected to remain out of five.
struct LockCase {
  int toppingLock, topLock;
  int toppingCovers, centreCovers;  // covers left (the last ones)
};

class ToppingLockCovers : public ToppingTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(ToppingLockCovers, UnlockCountsRemoveTheFirstCovers) {
  const LockCase& c = GetParam();
  orderAndOpen(1, {{"ToppingLock", c.toppingLock}, {"TopLock", c.topLock}});
  wait(2.0f / 60);
  for (int n = 1; n <= 5; ++n) {
    // With a lock count of 2, three covers stay: 1 and 2 are gone, 3 to 5 remain.
    EXPECT_EQ(find("ToppingLockBg" + std::to_string(n)).is_null(), n <= 5 - c.toppingCovers) << n;
    EXPECT_FALSE(find("TopCenterLockBg" + std::to_string(n)).is_null())
        << "before the handle: " << n;
  }
  // The centre covers are removed only by way of the handle, and the panel appears between 0.9 and
  // 1.05 seconds after it.
  call("HandleBtn", 0);
  wait(0.9f);
  EXPECT_FALSE(shown("ToppingTop"));
  wait(0.15f);
  EXPECT_TRUE(shown("ToppingTop"));
  for (int n = 1; n <= 5; ++n)
    EXPECT_EQ(find("TopCenterLockBg" + std::to_string(n)).is_null(), n <= 5 - c.centreCovers) << n;
}

// Counts come from the player's file and may have been edited: 0 or below reads as 1.
INSTANTIATE_TEST_SUITE_P(Counts, ToppingLockCovers,
                         ::testing::Values(LockCase{2, 1, 3, 4}, LockCase{0, 0, 4, 4},
                                           LockCase{5, 5, 0, 0}, LockCase{99, 2147483647, 0, 0},
                                           LockCase{-4, -2147483647 - 1, 4, 4}));

TEST_F(ToppingTest, TheCentreToppingFliesFromTheMachineOntoTheToppingSlot) {
  orderAndOpen(2);
  wait(1.05f);
  call("CakeTopDecorationButton", 4);
  EXPECT_FALSE(shown("ControllerBtn"));
  EXPECT_FALSE(shown("Grid"));
  Json piece = find("TopCake");
  ASSERT_FALSE(piece.is_null());
  EXPECT_EQ(piece["parent"], "ColliderMold");
  EXPECT_EQ(piece["sprite"]["image"], "CustomerOrder/Centre Pieces/CenterTopping4");
  // Piece 4 is not the ordered 1, so it lands like any other without counting as a match.
  EXPECT_FALSE(get("ToppingScene.Topping2"));
  wait(0.55f);
  EXPECT_TRUE(find("TopCake").is_null());
  EXPECT_TRUE(shown("ControllerBtn"));
  EXPECT_EQ(find("MainTop")["scale"], Json::array({1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(find("MainTop")["sprite"]["image"], "CustomerOrder/Centre Pieces/CenterTopping4");
}

// Only the machine above the stand takes its button; the nozzle hangs under it.
class ToppingStationButtons : public ToppingTest, public ::testing::WithParamInterface<int> {};

TEST_P(ToppingStationButtons, OnlyTheMachineAboveTheStandIsUsable) {
  // A glass a topping, each over its station, then the centre-topping machine.
  const Catalogue& items = shippedCatalogue();
  // Stations 0 up to this count less one are glasses; the index equal to the count stands for the
  // centre machine.
  const int glasses = items.count(ItemKind::Toppings);
  int s = GetParam();
  std::string machine = s < glasses ? "Glass" + std::to_string(s) : "Box";
  orderAndOpen(1);
  wait(1.05f);
  standAt(s < glasses ? items.glassX[size_t(s)] : 1.65f);
  for (int k = 0; k <= glasses; ++k)
    EXPECT_EQ(interactable("TBtn" + std::to_string(k)), k == s) << k;
  Json nozzle = find("Nozzle");
  EXPECT_EQ(nozzle["parent"], machine);
  EXPECT_NEAR(nozzle["local"][0].get<float>(), -0.018f, 1e-5);
  // It bobs 0.2 below its place by its own effect.
  EXPECT_LE(nozzle["local"][1].get<float>(), -0.742f + 1e-5);
  EXPECT_GE(nozzle["local"][1].get<float>(), -0.942f - 1e-5);
}

// The end of the range is exclusive, so the added one brings in the centre machine after the last
// glass.
INSTANTIATE_TEST_SUITE_P(Stations, ToppingStationButtons,
                         ::testing::Range(0, shippedCatalogue().count(ItemKind::Toppings) + 1));

TEST_F(ToppingTest, ButtonsHoldStillWhileAToppingFlies) {
  orderAndOpen(1);
  wait(1.05f);
  standAt(-2.523f);
  call("Toping_Button", 1);
  // Moves from glass 1 to glass 3 within the flight: the buttons keep the state of glass 1 until
  // the topping has landed.
  standAt(-0.94f);
  EXPECT_TRUE(interactable("TBtn1"));
  EXPECT_FALSE(interactable("TBtn3"));
  EXPECT_EQ(find("Nozzle")["parent"], "Glass3") << "the nozzle still follows the stand";
}

TEST_F(ToppingTest, LeavingTheCentreMachineHidesTheGrid) {
  orderAndOpen(1);
  wait(1.05f);
  standAt(1.65f);
  // Opens the grid by hand, so the test needs no handle press and depends only on the stand
  // leaving the machine.
  world().get(scene().Grid)->setActive(true);
  standAt(0.8f);  // between stations: the machine's ray meets the belt
  EXPECT_FALSE(shown("Grid"));
  EXPECT_FALSE(interactable("TBtn5"));
}

TEST_F(ToppingTest, TheOrderDisplayOpensTheToppingHint) {
  orderAndOpen(1);
  ASSERT_FALSE(shown("HintObject"));
  EXPECT_EQ(tap("MiniDemand2"), "MiniDemand2");
  EXPECT_TRUE(shown("HintObject"));
  EXPECT_FALSE(world().find("MiniDemand2")->collider->enabled) << "closed while the hint is open";
}

TEST_F(ToppingTest, TheHintClosesIntoTheCorner) {
  orderAndOpen(1);
  Object& order = *world().find("CakeOrder");
  Object& part = world().create("OrderPart");
  part.setParent(&order, false);
  // Sets up the state an open hint leaves, with the display's collider off, so that closing has
  // something to undo.
  world().find("MiniDemand2")->collider->enabled = false;
  world().get(scene().HintObject)->setActive(true);
  call("HintOkBtn", 0);
  EXPECT_FALSE(shown("HintObject"));
  Vec3 at = local("CakeOrder");
  EXPECT_NEAR(at.x, 3.07f, 1e-5);
  EXPECT_NEAR(at.y, -2.63f, 1e-5);
  // The display shrinks as a whole and its direct children get a scale of their own on top.
  EXPECT_EQ(find("CakeOrder")["scale"], Json::array({0.6f, 0.6f, 0.6f}));
  EXPECT_EQ(find("OrderPart")["scale"], Json::array({0.7394f, 0.7394f, 0.7394f}));
  EXPECT_TRUE(world().find("MiniDemand2")->collider->enabled);
}

TEST_F(ToppingTest, NextTakesTheCakeAlongAndEndsTheOrderDisplay) {
  orderAndOpen(1);
  wait(1.05f);
  call("NextScene", 0);
  // The order display goes within the call itself, while the scene changes only in the frames that
  // follow.
  EXPECT_TRUE(find("CakeOrder").is_null());
  wait(2.0f / 60);
  EXPECT_EQ(world().activeScene(), "PackingScene");
  Json cake = find("ColliderMold");
  ASSERT_FALSE(cake.is_null());
  EXPECT_FALSE(find("MainTopping").is_null()) << "the slots ride with the cake";
}

// Next waits for whatever is flying onto the cake: a piece in the air would ride into packing
// and never land.
struct FlightCase {
  const char* first;  // chosen and landed first
  int firstArg;
  const char* last;  // the choice that completes the match; Next is pressed during its flight
  int lastArg;
  const char* piece;  // the flying object
};

// GoogleTest finds this by the argument's namespace and names the case by its piece instead of
// dumping the struct's bytes.
void PrintTo(const FlightCase& c, std::ostream* os) {
  *os << c.piece;
}

class NextDuringAFlight : public ToppingTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(NextDuringAFlight, TakesEffectOnceThePieceHasLanded) {
  const FlightCase& c = GetParam();
  orderAndOpen(1);
  wait(1.05f);
  call(c.first, c.firstArg);
  wait(0.55f);
  call(c.last, c.lastArg);
  wait(2.0f / 60);
  // The match is already recorded at the press, so Next is visible here and only its interactable
  // state holds the player back.
  ASSERT_TRUE(nextShown()) << "both choices match already";
  ASSERT_FALSE(find(c.piece).is_null());
  EXPECT_FALSE(interactable("NextBtn"));
  tap("NextBtn");
  wait(2.0f / 60);
  EXPECT_EQ(world().activeScene(), "ToppingScene");

  wait(0.5f);
  EXPECT_TRUE(find(c.piece).is_null()) << "landed";
  EXPECT_EQ(tap("NextBtn"), "NextBtn");
  wait(2.0f / 60);
  EXPECT_EQ(world().activeScene(), "PackingScene");
  EXPECT_TRUE(find(c.piece).is_null()) << "nothing stray came along";
  EXPECT_FALSE(find("MainTopping").is_null()) << "the cake with its slots did";
}

// Both cases end with topping 2 and centre piece 1, the ordered pair, and differ in which one is
// still in the air.
INSTANTIATE_TEST_SUITE_P(
    Pieces, NextDuringAFlight,
    ::testing::Values(FlightCase{"CakeTopDecorationButton", 1, "Toping_Button", 2, "Deco"},
                      FlightCase{"Toping_Button", 2, "CakeTopDecorationButton", 1, "TopCake"}));

TEST_F(ToppingTest, HomeRemovesTheCarriedObjects) {
  orderAndOpen(1);
  Object& timer = world().create("TimerCanvas");
  world().keepAlive(timer);
  call("HomeBtn", 0);
  // Kept-alive objects outlast a scene change, so going home has to destroy them explicitly.
  for (const char* name : {"TimerCanvas", "ColliderMold", "CakeOrder"})
    EXPECT_TRUE(find(name).is_null()) << name;
}

TEST_F(ToppingTest, TheSceneRunsWithoutTheCarriedObjects) {
  // Skips the usual set-up: with no cake and no order display, the operations must still record
  // choices and finish their flights.
  setPrefs({{"ToppingLock", 5}, {"TopLock", 5}});
  load("ToppingScene");
  wait(1.05f);
  call("Toping_Button", 1);
  call("CakeTopDecorationButton", 1);
  wait(0.55f);
  call("HintOkBtn", 0);
  EXPECT_TRUE(get("ToppingScene.ToppingAlrt"));
  EXPECT_EQ(get("ToppingScene.ToppingNumber"), 1);
}

}  // namespace
}  // namespace cake::test
