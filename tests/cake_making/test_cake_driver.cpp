// The station through the real game's driver, as a test script drives it.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/support/DriverSession.h"

namespace cake::test {
namespace {

using Json = nlohmann::json;

// Runs without a customer order, so the choice has to be recorded although there is nothing to
// compare it with.
TEST(CakeMakingDriven, FirstMouldOfTheStation) {
  DriverSession d;
  d.send(
      {{"op", "setprefs"},
       {"prefs", {{"Demo", 1}, {"CakeShapLock", 3}, {"CakeColorLock", 5}, {"CakeCreamLock", 5}}}});
  ASSERT_EQ(d.send({{"op", "load"}, {"scene", "CakeMaking"}})["ok"], true);
  // Enough frames for the carrier to arrive at the mould machine.
  d.step(40);
  EXPECT_EQ(d.get("BeltController.counterF"), 0);
  EXPECT_EQ(d.get("CakeMaking.MoldAlert"), true);
  EXPECT_EQ(d.tapName("MoldBase")["hit"], "MoldBase");
  EXPECT_EQ(d.tapName("Mold3Btn")["hit"], "Mold3Btn");
  d.step(70);
  Json mould = d.find("Circle0");
  ASSERT_TRUE(mould.is_object());
  EXPECT_EQ(mould["parent"], "ColliderMold");
  EXPECT_EQ(mould["sprite"]["image"], "CakeMaking/Moulding/Moulds on belt/M2");
  // One press gives two numbers: the third button is stored as shape 3, counted from 1, and as
  // sprite 2, counted from 0.
  EXPECT_EQ(d.get("CakeMaking.CakeShapLayerMatch"), Json::array({3}));
  EXPECT_EQ(d.get("CakeMaking.MoldSpriteNumber"), 2);
  EXPECT_EQ(d.find("BinButton")["active"], true);
  // No order was given: the shape cannot match, and nothing breaks.
  EXPECT_EQ(d.get("CakeMaking.ShapLayerBool1"), false);
}

// Starts one scene earlier than the other station tests, so that the order, its display and the
// timer come from the real hand-over and not from a fixture.
TEST(CakeMakingDriven, TutorialCakeFromTheCustomerOrder) {
  DriverSession d;
  d.send(
      {{"op", "setprefs"},
       {"prefs", {{"Demo", 0}, {"CakeShapLock", 1}, {"CakeColorLock", 1}, {"CakeCreamLock", 1}}}});
  ASSERT_EQ(d.send({{"op", "load"}, {"scene", "CustomerOrder"}})["ok"], true);
  d.step(150);
  // Addresses the button by the handler it calls instead of by its name.
  Json next = d.send({{"op", "tap"}, {"handler", "CustomerOrder.NextScene"}});
  ASSERT_EQ(next["ok"], true) << next.dump();
  d.step(40);
  // The steps below name objects of this scene, so the test stops here if the change did not
  // happen.
  ASSERT_EQ(d.scene(), "CakeMaking");
  // The tutorial: each tap list is followed by the press or belt move it starts.
  const std::vector<std::pair<std::vector<const char*>, int>> steps{
      {{"MoldBase", "Mold1Btn"}, 70},
      {{"RightBtn"}, 40},
      {{"ColorBase", "Cake1Btn"}, 70},
      {{"RightBtn"}, 40},
      {{"CreamBaseChild", "Cream1Btn"}, 200}};
  // Each entry makes its taps back to back and then steps once. The cream entry has the longest
  // run, 200 frames, because the finished cake is also carried to the exit.
  for (const auto& [taps, frames] : steps) {
    for (const char* name : taps) EXPECT_EQ(d.tapName(name)["hit"], name);
    d.step(frames);
  }
  // Finishing the tutorial cake turns Demo from 0 to 1.
  EXPECT_EQ(d.prefs()["Demo"], 1);
  EXPECT_EQ(d.find("NextBtn")["active"], true);
  EXPECT_TRUE(d.find("CakeOrder").is_object()) << "the order display came along";
  EXPECT_TRUE(d.find("TimerCanvas").is_object());
  // Next carries the cake on to the topping scene.
  EXPECT_EQ(d.send({{"op", "tap"}, {"handler", "CakeMaking.NextScene"}})["ok"], true);
  d.step(2);
  EXPECT_EQ(d.scene(), "ToppingScene");
  Json cake = d.find("ColliderMold");
  ASSERT_TRUE(cake.is_object());
  // Guards the two index reads below; further children are allowed.
  ASSERT_GE(cake["children"].size(), 2u);
  EXPECT_EQ(cake["children"][0], "Circle0") << "layer 0's mould, then its cream";
  EXPECT_EQ(cake["children"][1], "Cream");
}

}  // namespace
}  // namespace cake::test
