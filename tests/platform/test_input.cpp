#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Registry.h"
#include "platform/View.h"
#include "platform/World.h"
#include "tests/support/TestWorld.h"

namespace cake {
namespace {

// Counts the touch callbacks it gets and keeps the last touch point.
class TouchLog : public Behaviour {
 public:
  void onTouchDown(const TouchEvent& e) override { ++down, last = e; }
  void onTouchDrag(const TouchEvent& e) override { ++drag, last = e; }
  void onTouchUp(const TouchEvent& e) override { ++up, last = e; }
  void onTap(const TouchEvent& e) override { ++tap, last = e; }
  int down = 0, drag = 0, up = 0, tap = 0;
  TouchEvent last;
};

// Destroys its object as soon as the finger lands on it.
class Fragile : public Behaviour {
 public:
  void onTouchDown(const TouchEvent&) override { world().destroyNow(object()); }
};

// A scene controller with a choice operation, as a button binding calls it.
class Chooser : public Behaviour {
 public:
  void Choose(int n) { chosen.push_back(n); }
  std::vector<int> chosen;
};

Registry inputRegistry() {
  Registry r;
  r.add<TouchLog>("TouchLog");
  r.add<Fragile>("Fragile");
  r.add<Chooser>("Chooser").operation("Choose", &Chooser::Choose);
  return r;
}

class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    Object& cam = world.create("Main Camera");
    cam.setPosition({2, 1, -10});  // off the origin, so a wrong conversion shows
    cam.camera = Camera{};
    controller = &world.create("Controller").add<Chooser>();
    canvas = &world.create("Canvas");
    canvas->canvas = Canvas{};
  }

  Object& collider(const std::string& name, Vec3 pos) {
    Object& o = world.create(name);
    o.setPosition(pos);
    o.collider = Collider{};
    return o;
  }
  // A 200 x 100 button at a canvas point, bound to Chooser.Choose(arg).
  Object& button(const std::string& name, Vec2 at, int arg, Object* under = nullptr) {
    Object& b = world.create(name);
    b.setParent(under ? under : canvas, false);
    b.setLocalPosition({at.x, at.y, 0});
    b.rect = UiRect{.size = {200, 100}};
    b.button.emplace();
    b.button->onClick = {{controller->object().handle(), "Chooser", "Choose", arg}};
    return b;
  }
  Vec2 screenOf(Vec3 worldPoint) { return View::of(world).worldToScreen(worldPoint); }
  void touch(TouchPhase phase, Vec2 screen) {
    world.input().push(phase, screen);
    world.frame(1 / 60.f);
  }
  void tapAt(Vec2 screen) {
    touch(TouchPhase::Down, screen);
    touch(TouchPhase::Up, screen);
  }

  Registry registry = inputRegistry();
  test::TestWorld tw{registry};
  World& world = *tw;
  Chooser* controller = nullptr;
  Object* canvas = nullptr;
};

TEST_F(InputTest, DownAndUpOnTheSameColliderIsATap) {
  auto& log = collider("Coins", {3, 2, 0}).add<TouchLog>();
  touch(TouchPhase::Down, screenOf({3.2f, 2.1f, 0}));
  EXPECT_EQ(log.down, 1);
  EXPECT_EQ(world.input().lastHit(), "Coins");
  EXPECT_NEAR(log.last.world.x, 3.2f, 1e-3f);
  EXPECT_NEAR(log.last.world.y, 2.1f, 1e-3f);
  EXPECT_EQ(log.last.world.z, 0);

  touch(TouchPhase::Up, screenOf({3.1f, 2.0f, 0}));
  EXPECT_EQ(log.up, 1);
  EXPECT_EQ(log.tap, 1);
  EXPECT_EQ(log.drag, 0);  // one frame down, the next up: never held through a frame
}

TEST_F(InputTest, TouchesInTheBarsBesideTheFrameDoNothing) {
  // The camera shows x -2.5 to 6.5 and y -2 to 4: each collider lies just past one edge, where
  // a wider or taller screen shows the backdrop.
  struct Beyond {
    const char* edge;
    Vec3 at;
  };
  for (const Beyond& b : {Beyond{"left", {-3, 1, 0}}, Beyond{"right", {7, 1, 0}},
                          Beyond{"top", {2, 4.5f, 0}}, Beyond{"bottom", {2, -2.5f, 0}}}) {
    Object& o = collider(std::string("Past") + b.edge, b.at);
    auto& log = o.add<TouchLog>();
    tapAt(screenOf(b.at));
    EXPECT_EQ(log.down + log.up + log.tap, 0) << b.edge;
    EXPECT_FALSE(world.input().lastHit().has_value()) << b.edge;
    world.destroyNow(o);
  }
  // A button reaching past the left edge takes a touch only on its part inside the frame.
  button("EdgeBtn", {-800, 0}, 7);
  tapAt({-50, 500});
  EXPECT_TRUE(controller->chosen.empty());
  tapAt({25, 500});
  EXPECT_EQ(controller->chosen, std::vector<int>{7});
}

TEST_F(InputTest, ComingUpOffTheColliderIsNoTap) {
  auto& log = collider("PackingBox", {0, 0, 0}).add<TouchLog>();
  auto& other = collider("Customer", {3, 0, 0}).add<TouchLog>();
  touch(TouchPhase::Down, screenOf({0, 0, 0}));
  touch(TouchPhase::Up, screenOf({3, 0, 0}));
  EXPECT_EQ(log.up, 1);
  EXPECT_EQ(log.tap, 0);
  EXPECT_EQ(other.down + other.up + other.tap, 0);
}

TEST_F(InputTest, AHeldTouchDragsEveryFrameWhereverTheFingerIs) {
  auto& log = collider("ColliderMold", {0, 0, 0}).add<TouchLog>();
  touch(TouchPhase::Down, screenOf({0, 0, 0}));
  for (int i = 0; i < 3; ++i) world.frame(1 / 60.f);  // the finger rests
  EXPECT_EQ(log.drag, 3);
  touch(TouchPhase::Move, screenOf({4, -1, 0}));  // far off the collider: still its drag
  EXPECT_EQ(log.drag, 4);
  EXPECT_NEAR(log.last.world.x, 4, 1e-3f);
  EXPECT_NEAR(log.last.world.y, -1, 1e-3f);
  touch(TouchPhase::Up, screenOf({4, -1, 0}));
  world.frame(1 / 60.f);
  EXPECT_EQ(log.drag, 4);
  EXPECT_EQ(log.up, 1);
}

TEST_F(InputTest, AnObjectDestroyedByItsOwnTouchTakesNoMoreCalls) {
  Object& o = collider("Glass", {0, 0, 0});
  o.add<Fragile>();
  o.add<TouchLog>();  // comes after the one that destroys the object
  touch(TouchPhase::Down, screenOf({0, 0, 0}));
  touch(TouchPhase::Up, screenOf({0, 0, 0}));
  EXPECT_EQ(world.find("Glass"), nullptr);
  EXPECT_FALSE(world.input().touching());
}

TEST_F(InputTest, AButtonClickRunsItsBindingWithItsArgument) {
  button("Mold3Btn", {100, 50}, 2);
  Vec2 centre = View::canvasToScreen({100, 50});
  tapAt(centre);
  EXPECT_EQ(controller->chosen, (std::vector<int>{2}));
  EXPECT_EQ(world.input().lastHit(), "Mold3Btn");

  touch(TouchPhase::Down, centre);  // slides off before letting go: no click
  touch(TouchPhase::Up, {centre.x + 150, centre.y});
  EXPECT_EQ(controller->chosen.size(), 1u);
}

TEST_F(InputTest, ANotInteractableButtonSwallowsTheTouchWithoutCalling) {
  Vec2 centre = View::canvasToScreen({0, 0});
  auto& log = collider("MoldBase", View::of(world).screenToWorld(centre)).add<TouchLog>();
  button("Cake2Btn", {0, 0}, 1).button->interactable = false;
  tapAt(centre);
  EXPECT_TRUE(controller->chosen.empty());
  EXPECT_EQ(log.down + log.up + log.tap, 0);
  EXPECT_EQ(world.input().lastHit(), "Cake2Btn");
}

TEST_F(InputTest, TheInterfaceTakesTheTouchBeforeTheWorld) {
  Vec2 centre = View::canvasToScreen({0, 0});
  auto& log = collider("ColorBase", View::of(world).screenToWorld(centre)).add<TouchLog>();
  Object& btn = button("NextBtn", {0, 0}, 7);
  tapAt(centre);
  EXPECT_EQ(controller->chosen, (std::vector<int>{7}));
  EXPECT_EQ(log.down, 0);

  btn.setActive(false);  // hidden buttons take nothing: the collider gets it
  tapAt(centre);
  EXPECT_EQ(log.tap, 1);

  btn.setActive(true);
  btn.button->enabled = false;
  Object& panel = world.create("HintObject");
  panel.setParent(canvas, false);
  panel.rect = UiRect{.size = {400, 400}, .blocksTouches = true};
  tapAt(centre);
  EXPECT_EQ(log.tap, 1);
  EXPECT_EQ(world.input().lastHit(), "HintObject");
}

TEST_F(InputTest, TheTopmostElementTakesTheTouch) {
  // The popup's canvas comes first in the walk, yet its higher order puts it on top.
  Object& high = world.create("Popup");
  high.setParent(canvas, false);
  high.canvas = Canvas{.order = 1};
  button("Above", {0, 0}, 2, &high);
  button("Below", {0, 0}, 1);
  button("DrawnLater", {0, 0}, 3);  // drawn later on the lower canvas: still under the popup
  tapAt(View::canvasToScreen({50, 0}));
  EXPECT_EQ(controller->chosen, (std::vector<int>{2}));

  high.setActive(false);
  tapAt(View::canvasToScreen({50, 0}));
  EXPECT_EQ(controller->chosen, (std::vector<int>{2, 3}));
}

}  // namespace
}  // namespace cake
