/*
 * Plays a level through the driver by polling for a state and then acting on it. The order read in
 * the customer scene is passed on to the cake and topping steps, which turn its numbers into
 * button names. The steps depend on the scene the previous one reached, so they run in the order
 * start, read, make, top, pack, serve. Reading the order does not press Next, and making the cake
 * begins by waiting for its scene.
 */
#include "tests/serving/LevelPlayer.h"

#include "tests/support/ShippedCatalogue.h"

namespace cake::test {

// Tests before stepping, so a condition that already holds costs no frames, and once more after
// the last chunk. With 120 chunks that is up to 121 tests over 1200 frames.
bool LevelPlayer::until(const std::function<bool()>& pred, int chunks) {
  for (int i = 0; i < chunks; ++i) {
    if (pred()) return true;
    s.step(10);
  }
  return pred();
}

bool LevelPlayer::shown(const std::string& name) {
  Json o = s.find(name);
  return o.is_object() && o["active_in_hierarchy"] == true;
}

bool LevelPlayer::pressable(const std::string& name) {
  Json o = s.find(name);
  // An object that is no button has no button entry to look into, so this is checked before
  // interactable.
  return o.is_object() && o["active_in_hierarchy"] == true && o["button"].is_object() &&
         o["button"]["interactable"] == true;
}

bool LevelPlayer::carries(const std::string& name, const std::string& behaviour) {
  Json o = s.find(name);
  if (!o.is_object()) return false;
  for (const auto& b : o["behaviours"])
    if (b["class"] == behaviour && b["enabled"] == true) return true;
  return false;
}

void LevelPlayer::press(const std::string& name) {
  ASSERT_TRUE(until([&] { return pressable(name); })) << name << " never became pressable";
  Json a = s.tapName(name);
  // The tap lands on whatever is on top, so a button covered by something else fails here.
  ASSERT_EQ(a["hit"], name) << a.dump();
}

void LevelPlayer::reachScene(const std::string& scene) {
  ASSERT_TRUE(until([&] { return s.scene() == scene; })) << "stuck in " << s.scene();
}

void LevelPlayer::tapMachine(const std::string& name) {
  // The machine must have its behaviour enabled and the mold must have no tween running, otherwise
  // the tap could come while the carrier is still moving.
  ASSERT_TRUE(until([&] {
    Json mold = s.find("ColliderMold");
    return carries(name, "MachineBtns") && mold.is_object() && mold["tweens"] == 0;
  })) << name
      << " never switched on";
  s.step(30);  // the carrier settles under the machine
  ASSERT_EQ(s.tapName(name)["hit"], name);
}

void LevelPlayer::startLevelOne() {
  ASSERT_EQ(s.scene(), "MainMenu");
  press("PrivacyOkBtn");
  press("PlayBtn");
  reachScene("SelectionScene");
  ASSERT_TRUE(until([&] { return pressable("Level1"); }));
  // Chooses the level through the handler with its number, once its button has become pressable.
  s.send({{"op", "tap"}, {"handler", "SelectionScene.SelectLevel"}, {"arg", 1}});
  reachScene("CustomerOrder");
  // Level selection shows an interstitial once the level has loaded.
  if (s.send({{"op", "ads"}})["state"]["interstitial"] == "showing") press("AdCloseBtn");
}

LevelPlayer::Order LevelPlayer::readOrder() {
  s.step(1);  // the scene's start hides Next until the display is complete
  EXPECT_TRUE(until([&] { return shown("NextBtn"); }));
  Json shapes = s.get("CustomerOrder.CakeLayerShap");
  EXPECT_EQ(shapes.size(), 1u) << "level 1 orders one layer";
  // The expectation above does not stop the function, so this fallback keeps the lines below from
  // indexing an empty list.
  if (shapes.size() != 1) return {1, 0, 0, 0, 0};
  return {shapes[0], s.get("CustomerOrder.CakeLayerColor")[0],
          s.get("CustomerOrder.CakeLayerCreamColor")[0], s.get("CustomerOrder.CakeLayerTopping")[0],
          s.get("CustomerOrder.CakeLayerTopTopping")[0]};
}

// Shape is used in the button name as it is, while colour and cream count from zero and the
// buttons from one: shape 1 presses Mold1Btn, colour 2 presses Cake3Btn.
void LevelPlayer::makeCake(const Order& o) {
  reachScene("CakeMaking");
  tapMachine("MoldBase");
  press("Mold" + std::to_string(o.shape) + "Btn");
  press("RightBtn");
  tapMachine("ColorBase");
  press("Cake" + std::to_string(o.colour + 1) + "Btn");
  press("RightBtn");
  tapMachine("CreamBaseChild");
  press("Cream" + std::to_string(o.cream + 1) + "Btn");
  ASSERT_TRUE(until([&] { return shown("NextBtn"); })) << "the cake was not accepted";
  press("NextBtn");
  reachScene("ToppingScene");
}

void LevelPlayer::topCake(const Order& o) {
  // The belt starts at glass 0, so topping 2 takes two presses to the right and then TBtn2.
  for (int glass = 0; glass < o.topping; ++glass) press("RightBtn");
  press("TBtn" + std::to_string(o.topping));
  // On along the belt to the centre-topping machine, past the glasses there are.
  const std::string centre = centreMachineButton();
  // Bounded by the catalogue's number of toppings, so a machine that never appears ends the loop,
  // and the press after it reports the failure.
  for (int i = 0; i <= shippedCatalogue().count(ItemKind::Toppings) && !pressable(centre); ++i) {
    // Either button may come first; the belt is moved only while the centre machine is not yet
    // pressable.
    until([&] { return pressable("RightBtn") || pressable(centre); });
    if (!pressable(centre)) s.tapName("RightBtn");
  }
  press(centre);
  ASSERT_TRUE(until([&] { return shown("CakeTop1Btn"); }));
  press("CakeTop" + std::to_string(o.centre + 1) + "Btn");
  ASSERT_TRUE(until([&] { return shown("NextBtn"); })) << "the toppings were not accepted";
  press("NextBtn");
  reachScene("PackingScene");
}

void LevelPlayer::packCake() {
  press("SelectBoxBtn");
  press("Box2Btn");
  press("SelectRibbonBtn");
  press("Ribbon3Btn");
  press("NextBtn");
  reachScene("ServingScene");
}

void LevelPlayer::serve() {
  ASSERT_TRUE(until([&] { return carries("PackingBox", "ServingDrag"); }));
  s.send({{"op", "drag"}, {"name", "PackingBox"}, {"to", {1.3, 0.6}}});
  // The coins become clickable once the box has been accepted, so this doubles as the check on the
  // drop.
  ASSERT_TRUE(until([&] { return carries("Coins", "CoinBtn"); })) << "the box was not taken";
  ASSERT_EQ(s.tapName("Coins")["hit"], "Coins");
  // Either of the two can follow the payment, and both end the wait.
  ASSERT_TRUE(until([&] { return shown("NextBtn") || shown("FinalPopups"); }));
}

}  // namespace cake::test
