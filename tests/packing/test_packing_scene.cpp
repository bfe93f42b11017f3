/*
 * Plays the packing station through its buttons and reads back what the scene shows and stores. A
 * cake rides in on the belt, a box and then a ribbon are chosen from panels, and the belt carries
 * the box right and back left. Which buttons answer depends on how far that sequence has gone, so
 * the tests tap in order and wait out each movement. The last ones cover leaving the scene, coming
 * back to it and starting without a cake.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/topping/StationTest.h"

namespace cake::test {
namespace {

struct PackingTest : StationTest {
  // The cake has to exist before the scene loads, since without one the station opens at once. The
  // wait outlasts the ride in, during which the selection buttons don't answer.
  void enter() {
    cakeStandIn(1);
    load("PackingScene");
    wait(1.55f);
  }
  // Opens the panel first, then taps the choice in it. The short wait, two frames at 60 a second,
  // lets the choice take effect before anything is checked.
  void choose(const std::string& panelButton, const std::string& choice) {
    EXPECT_EQ(tap(panelButton), panelButton);
    EXPECT_EQ(tap(choice), choice);
    wait(2.0f / 60);
  }
};

// Sets up by hand instead of through enter(), because the first checks must run before the ride is
// waited out.
TEST_F(PackingTest, TheCakeRidesInBeforeABoxMayBeChosen) {
  cakeStandIn(1);
  load("PackingScene");
  for (const char* b : {"LeftBtn", "RightBtn", "SelectBoxBtn", "SelectRibbonBtn"})
    EXPECT_FALSE(interactable(b)) << b;
  // The belt hangs under the cake while it rides and has no parent once it has arrived.
  EXPECT_EQ(find("belt")["parent"], "ColliderMold");
  EXPECT_FALSE(shown("BoxPanel"));
  EXPECT_FALSE(shown("RibbonPanel"));
  EXPECT_FALSE(shown("NextBtn"));

  wait(1.55f);
  Vec3 cake = local("ColliderMold");
  EXPECT_NEAR(cake.x, -1.49f, 1e-4);
  EXPECT_NEAR(cake.y, -0.6f, 1e-5);
  EXPECT_TRUE(find("belt")["parent"].is_null());
  EXPECT_TRUE(interactable("SelectBoxBtn"));
  // The ribbon waits for a box, and the belt to the right waits for both.
  EXPECT_FALSE(interactable("SelectRibbonBtn"));
  EXPECT_FALSE(interactable("RightBtn"));
}

TEST_F(PackingTest, BoxThreeThenRibbonOneOpensNextAndTheBelt) {
  enter();
  choose("SelectBoxBtn", "Box3Btn");
  EXPECT_EQ(get("PackingScene.BoxFinalClr"), 3);
  EXPECT_EQ(find("PackingBox")["sprite"]["image"], "PackingScene/Boxing Machine/Boxes/PackingBox3");
  EXPECT_TRUE(interactable("SelectRibbonBtn"));
  EXPECT_TRUE(shown("BoxPanel")) << "a choice leaves its panel open";
  EXPECT_FALSE(shown("NextBtn"));

  // Opening the ribbon panel is what closes the box panel, not the earlier choice of a box.
  choose("SelectRibbonBtn", "Ribbon1Btn");
  EXPECT_FALSE(shown("BoxPanel"));
  EXPECT_EQ(get("PackingScene.RibbonFinalClr"), 1);
  EXPECT_EQ(find("Ribbon")["sprite"]["image"], "PackingScene/Boxing Machine/Ribbons/Ribbon1");
  EXPECT_TRUE(shown("NextBtn"));
  EXPECT_TRUE(interactable("RightBtn"));
  EXPECT_FALSE(interactable("LeftBtn"));

  EXPECT_EQ(tap("RightBtn"), "RightBtn");
  EXPECT_FALSE(shown("RibbonPanel")) << "the belt closes the panels";
  EXPECT_FALSE(interactable("SelectBoxBtn"));
  EXPECT_FALSE(interactable("SelectRibbonBtn"));
  // The trip ends within 0.55 seconds. With the box on the right only the way back is open, so
  // neither choice can change there.
  wait(0.55f);
  Vec3 box = local("PackingBox");
  EXPECT_NEAR(box.x, 1.25f, 1e-4);
  EXPECT_NEAR(box.y, -0.044f, 1e-5);
  EXPECT_TRUE(find("belt")["parent"].is_null());
  EXPECT_TRUE(interactable("LeftBtn"));
  EXPECT_FALSE(interactable("RightBtn"));
  EXPECT_FALSE(interactable("SelectBoxBtn"));

  EXPECT_EQ(tap("LeftBtn"), "LeftBtn");
  wait(0.55f);
  EXPECT_NEAR(local("PackingBox").x, -1.35f, 1e-4);
  for (const char* b : {"SelectBoxBtn", "SelectRibbonBtn", "RightBtn"})
    EXPECT_TRUE(interactable(b)) << b;
  EXPECT_FALSE(interactable("LeftBtn"));
  // counterF is 1 after the trip right and 0 again after the return.
  EXPECT_EQ(get("BeltControllerPacking.counterF"), 0);
}

TEST_F(PackingTest, ChangingTheBoxAfterNextKeepsNext) {
  enter();
  choose("SelectBoxBtn", "Box3Btn");
  choose("SelectRibbonBtn", "Ribbon1Btn");
  ASSERT_TRUE(shown("NextBtn"));
  choose("SelectBoxBtn", "Box5Btn");
  EXPECT_EQ(get("PackingScene.BoxFinalClr"), 5);
  EXPECT_EQ(find("PackingBox")["sprite"]["image"], "PackingScene/Boxing Machine/Boxes/PackingBox5");
  EXPECT_TRUE(shown("NextBtn"));
}

TEST_F(PackingTest, ANewVisitStartsOverButKeepsTheLastNumbers) {
  enter();
  choose("SelectBoxBtn", "Box3Btn");
  choose("SelectRibbonBtn", "Ribbon1Btn");
  tap("RightBtn");
  wait(0.55f);
  ASSERT_EQ(get("BeltControllerPacking.counterF"), 1);

  // The first visit's cake is removed so that enter() brings in the only ColliderMold.
  world().destroyNow(*world().find("ColliderMold"));
  enter();
  // The flags reset while the chosen numbers stay, so a stored 3 and 1 do not mean that this visit
  // has made its choices.
  EXPECT_FALSE(get("PackingScene.Btn1"));
  EXPECT_FALSE(get("PackingScene.Btn2"));
  EXPECT_FALSE(get("PackingScene.BtnAll"));
  EXPECT_FALSE(shown("NextBtn"));
  EXPECT_EQ(get("PackingScene.BoxFinalClr"), 3);
  EXPECT_EQ(get("PackingScene.RibbonFinalClr"), 1);
  EXPECT_EQ(get("BeltControllerPacking.counterF"), 0);
}

// There is no wait after RightBtn, so the belt still hangs under PackingBox when Next is tapped,
// and both it and the cake must go.
TEST_F(PackingTest, NextDiscardsTheCakeAndTheBeltWhereverTheyAre) {
  enter();
  choose("SelectBoxBtn", "Box2Btn");
  choose("SelectRibbonBtn", "Ribbon4Btn");
  tap("RightBtn");  // Next while the box is on its way to the right
  EXPECT_EQ(find("belt")["parent"], "PackingBox");
  EXPECT_EQ(tap("NextBtn"), "NextBtn");
  EXPECT_TRUE(find("ColliderMold").is_null());
  EXPECT_TRUE(find("belt").is_null());
}

TEST_F(PackingTest, HomeRemovesTheTimerToo) {
  enter();
  // The timer is marked to be kept alive, so its absence at the end has to come from HomeBtn,
  // which is called on the component directly.
  Object& timer = world().create("TimerCanvas");
  world().keepAlive(timer);
  world().call(*world().find("PackingScene")->get<PackingScene>(), "HomeBtn");
  for (const char* name : {"belt", "TimerCanvas", "ColliderMold"})
    EXPECT_TRUE(find(name).is_null()) << name;
}

// No cake and no wait: the box button must answer straight after the load.
TEST_F(PackingTest, WithoutACakeTheStationOpensAtOnce) {
  load("PackingScene");
  EXPECT_TRUE(interactable("SelectBoxBtn"));
  choose("SelectBoxBtn", "Box1Btn");
  EXPECT_EQ(get("PackingScene.BoxFinalClr"), 1);
}

}  // namespace
}  // namespace cake::test
