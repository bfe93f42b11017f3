// Throwing a cake away: the bin, the drag into the dustbin and the station starting over;
// and the way home.
#include <string>

#include "stations/cake_making/CakeCollision.h"
#include "stations/cake_making/CakeMaking.h"
#include "stations/cake_making/Drag.h"
#include "stations/cake_making/LayerTable.h"
#include "tests/cake_making/StationFixture.h"

namespace cake::test {
namespace {

// Shares the way to the dustbin area: discard() ends with the camera there and the cake waiting to
// be dragged.
class Bin : public Station {
 protected:
  // A cake with one coloured mould, then the bin.
  void discard() {
    prefs(1);
    order(2, {1}, {1});
    carriedOverObjects();
    load();
    mould(2);
    right();
    colour(1);
    // No cream was pressed, so the layer is still open and the cake cannot have been accepted.
    tap("BinButton");
    wait(0.6f);
  }
  Json touch(const char* phase, float x, float y) {
    // The position is in world units, so tests can aim with the coordinates of an object. One drag
    // is a "down", then "move", then "up".
    return op({{"op", "touch"}, {"phase", phase}, {"at", {x, y}}});
  }
};

TEST_F(Station, TheBinIsOfferedOnceTheFirstMouldIsOnTheCarrierAndWaitsForEveryPress) {
  prefs(1);
  order(1, {0}, {0});
  load();
  EXPECT_FALSE(obj("BinButton").activeSelf());
  tap("MoldBase");
  tap("Mold1Btn");
  wait(0.55f);  // the head is on the carrier, on its way up
  EXPECT_TRUE(obj("BinButton").activeSelf());
  EXPECT_FALSE(interactable("BinButton"));
  // Together with the wait above this makes 1.1 s, the length the mould helper allows for a whole
  // press.
  wait(0.55f);
  EXPECT_TRUE(interactable("BinButton"));
  right();
  tap("ColorBase");
  tap("Cake1Btn");
  EXPECT_FALSE(interactable("BinButton"));
  tap("BinButton");  // pressed in the middle of the colour press: nothing happens
  wait(1.1f);
  // The camera still at 0 shows that the early bin press did not start the trip to the dustbin,
  // which would end at 6.54.
  EXPECT_NEAR(at("Main Camera").x, 0, kTol);
  EXPECT_TRUE(interactable("BinButton"));
  EXPECT_TRUE(obj("CakePanel").activeSelf());
}

TEST_F(Bin, CarriesTheCakeToTheDustbinArea) {
  discard();
  EXPECT_NEAR(at("Main Camera").x, 6.54f, kTol);
  EXPECT_NEAR(at("Main Camera").z, -10, kTol);
  EXPECT_NEAR(at("ColliderMold").x, kExitX, kTol);
  EXPECT_NEAR(at("ColliderMold").y, kCarrierY, kTol);
  EXPECT_EQ(obj("belt").parent(), nullptr);
  EXPECT_EQ(obj("Block").parent(), nullptr);
  // The arrow points at the cake until it is picked up; the drag tests expect it over the dustbin
  // after that.
  expectArrow(5.86f, 0.37f);
  EXPECT_NE(obj("ColliderMold").get<Drag>(), nullptr);
  EXPECT_FALSE(obj("BinButton").activeSelf());
  EXPECT_FALSE(obj("CakePanel").activeSelf());
  EXPECT_FALSE(machineOn("MiniDemand") || machineOn("MoldBase") || machineOn("ColorBase") ||
               machineOn("CreamBaseChild"));
  EXPECT_FALSE(interactable("LeftBtn") || interactable("RightBtn"));
}

// The end of a belt move switches the belt buttons on again. Here the bin is tapped right after
// the belt button, and the buttons must still be off after 1 s, when a surviving belt move would
// have ended.
TEST_F(Bin, TheBinStopsABeltMoveThatWouldHandTheToolsBack) {
  prefs(1);
  order(1, {0}, {0});
  load();
  mould(0);
  tap("RightBtn");
  tap("BinButton");
  wait(1.0f);
  EXPECT_NEAR(at("ColliderMold").x, kExitX, kTol);
  EXPECT_FALSE(interactable("LeftBtn") || interactable("RightBtn"));
}

struct Pull {
  float x, y;              // where the finger goes
  float expectX, expectY;  // where the carrier ends, kept in the drag area
};

void PrintTo(const Pull& r, std::ostream* os) {
  *os << "(" << r.x << ", " << r.y << ")";
}

class Drags : public Bin, public ::testing::WithParamInterface<Pull> {};

// The carrier keeps the offset at which it was grabbed. The finger takes it 0.55 above its origin,
// so a finger at (7, 1.05) puts the carrier at (7, 0.5). Beyond the area it is clamped: a finger
// at (-20, 5) would mean y 4.45 and ends at (5.22, 1.8).
TEST_P(Drags, StayInsideTheDragArea) {
  const Pull& p = GetParam();
  discard();
  Vec3 grab = at("ColliderMold") + Vec3{0, 0.55f, 0};  // the middle of its tap area
  EXPECT_EQ(touch("down", grab.x, grab.y)["hit"], "ColliderMold");
  expectArrow(9.15f, -1.1f);
  touch("move", p.x, p.y);
  EXPECT_NEAR(at("ColliderMold").x, p.expectX, kTol);
  EXPECT_NEAR(at("ColliderMold").y, p.expectY, kTol);
  EXPECT_NEAR(at("ColliderMold").z, 0, kTol);
}

INSTANTIATE_TEST_SUITE_P(Area, Drags,
                         ::testing::Values(Pull{-20, 5, 5.22f, 1.8f}, Pull{30, -20, 10.4f, -2.71f},
                                           Pull{7, 1.05f, 7, 0.5f}));

// The finger at (7.5, 0.5) leaves the carrier at (7.5, -0.05), inside the drag area but not in the
// dustbin, so letting go returns it to the exit position.
TEST_F(Bin, AReleaseShortOfTheDustbinPutsTheCakeBack) {
  discard();
  Vec3 grab = at("ColliderMold") + Vec3{0, 0.55f, 0};
  touch("down", grab.x, grab.y);
  touch("move", 7.5f, 0.5f);
  touch("up", 7.5f, 0.5f);
  EXPECT_NEAR(at("ColliderMold").x, kExitX, kTol);
  EXPECT_NEAR(at("ColliderMold").y, kCarrierY, kTol);
  expectArrow(5.86f, 0.37f);
  EXPECT_EQ(op({{"op", "scene"}})["scene"], "CakeMaking");
}

TEST_F(Bin, PickingTheCakeUpAgainAndAgainKeepsTheArrowsMotionsFew) {
  discard();
  Vec3 grab = at("ColliderMold") + Vec3{0, 0.55f, 0};
  for (int i = 0; i < 100; ++i) {
    touch("down", grab.x, grab.y);
    touch("up", grab.x, grab.y);
  }
  // Picking up and letting go each send the arrow to a new place. A new motion has to replace the
  // old one, or a hundred rounds would pile them up.
  EXPECT_LE(w().motions().count(obj("Arrow")), 1);
  expectArrow(5.86f, 0.37f);
}

TEST_F(Bin, TheDustbinTakesTheCakeAndTheStationStartsOver) {
  discard();
  runState().choices.MoldSpriteNumber = 2;
  Vec3 grab = at("ColliderMold") + Vec3{0, 0.55f, 0};
  touch("down", grab.x, grab.y);
  // The carrier follows to (9.15, -2.15) and is taken at once, while the finger is still down:
  // collider and Drag are gone before the release.
  touch("move", 9.15f, -1.6f);
  // This reference is good only until the scene loads again; the check for the new carrier looks
  // the name up afresh.
  Object& carrier = obj("ColliderMold");
  EXPECT_FALSE(carrier.collider.has_value());
  EXPECT_EQ(carrier.get<Drag>(), nullptr);
  EXPECT_EQ(obj("Arrow").sprite->tint.a, 0);
  touch("up", 6, 0);  // too late to put it back
  wait(0.5f);
  EXPECT_NEAR(carrier.position().x, 9.15f, kTol);
  EXPECT_NEAR(carrier.localScale().x, 0.5f, kTol);
  EXPECT_NEAR(at("belt").x, -13.411f, kTol);

  wait(1.2f);  // the camera goes back after 1 s, then the scene loads again
  EXPECT_NEAR(at("Main Camera").x, 0, kTol);
  // The recorded layers start empty after the reload, while the choices in the run state below
  // survive it. The colour 1 comes from the press in discard().
  EXPECT_EQ(op({{"op", "get"}, {"field", "CakeMaking.CakeShapLayerMatch"}})["value"],
            Json::array());
  EXPECT_EQ(op({{"op", "get"}, {"field", "CakeMaking.CakeColorLayerMatch"}})["value"],
            Json::array());
  EXPECT_EQ(runState().choices.MoldSpriteNumber, 2) << "kept until the next choice";
  EXPECT_EQ(runState().choices.ColorSpriteNumber, 1);
  ASSERT_NE(w().find("TimerCanvas"), nullptr);
  Object& display = obj("CakeOrder");
  // The display was created at x -1 with its own scale, so these values show that the reloaded
  // scene placed the kept object again.
  EXPECT_NEAR(display.position().x, 3.07f, kTol);
  EXPECT_NEAR(display.localScale().x, 0.6f, kTol);
  // Leaves time for the entry move of the new carrier, which holds the belt buttons off.
  wait(0.6f);
  EXPECT_EQ(obj("ColliderMold").childCount(), 0) << "a new, empty carrier";
  EXPECT_TRUE(interactable("RightBtn"));
  EXPECT_TRUE(machineOn("MoldBase"));
}

// Two near misses: an object in the dustbin that is not the carrier, and the carrier in a
// CakeCollision trigger that is not the dustbin. Neither may take the cake, so collider, belt and
// carrier stay as they were.
TEST_F(Station, OnlyTheCarrierInTheDustbinCounts) {
  prefs(1);
  order(1, {0}, {0});
  load();
  Vec3 beltAt = at("belt");
  // Something else drops into the dustbin ...
  Object& stray = w().create("Stray");
  stray.collider.emplace();
  stray.setPosition(at("DustBin"));
  // ... and the carrier meets a trigger that is not the dustbin.
  Object& fake = w().create("NotTheBin");
  fake.collider.emplace();
  fake.collider->trigger = true;
  fake.add<CakeCollision>();
  fake.setPosition(at("ColliderMold"));
  wait(0.2f);
  EXPECT_TRUE(obj("ColliderMold").collider.has_value());
  EXPECT_NEAR(at("belt").x, beltAt.x, kTol);
  EXPECT_NEAR(at("ColliderMold").x, kMoldStationX, kTol);
}

TEST_F(Station, HomeRemovesTheCarriedOverObjects) {
  prefs(1);
  order(1, {0}, {0});
  carriedOverObjects();
  load();
  buildLayer(0, 0, 0, true);
  wait(3.2f);  // handed off: the carrier is kept alive now
  // Without this the check below would prove little, because a carrier that is not kept alive goes
  // with its scene anyway.
  ASSERT_TRUE(obj("ColliderMold").keptAlive());
  tap("HomeBtn");
  wait(0.05f);
  for (const char* name : {"TimerCanvas", "ColliderMold", "CakeOrder"})
    EXPECT_EQ(w().find(name), nullptr) << name;
  EXPECT_EQ(op({{"op", "scene"}})["scene"], "MainMenu");
}

}  // namespace
}  // namespace cake::test
