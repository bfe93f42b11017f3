/*
 * Plays the cake making scene through the JSON ops of the driver, so that a test reads as a list
 * of presses. Taps, preferences, scene loads and frame steps go through op(), while order() and
 * carriedOverObjects() write straight into the world. Tests set up preferences, order and
 * carried-over objects before load(), which also waits out the carrier's entry move. The press and
 * belt helpers end with a wait long enough for their move, so the next helper finds the station at
 * rest.
 */
#include "tests/cake_making/StationFixture.h"

#include <cmath>

#include "app/GameClasses.h"
#include "platform/Bounds.h"
#include "platform/Registry.h"
#include "platform/View.h"
#include "stations/cake_making/MachineBtns.h"

namespace cake::test {

Station::Station() {
  // The registry is filled before the world is built on it, and the driver comes last because it
  // needs the world. The members are declared in that order too, so they are destroyed driver
  // first, registry last.
  registerGameClasses(registry_);
  world_ = std::make_unique<TestWorld>(registry_, std::string(CAKE_SOURCE_DIR) + "/content");
  installGameServices(w());
  driver_ = std::make_unique<Driver>(w());
}

Station::Json Station::op(const Json& request) {
  return driver_->handle(request.dump());
}

void Station::prefs(int demo, int shapes, int colours, int creams) {
  op({{"op", "setprefs"},
      {"prefs",
       {{"Demo", demo},
        {"CakeShapLock", shapes},
        {"CakeColorLock", colours},
        {"CakeCreamLock", creams}}}});
}

void Station::order(int shape, std::vector<int> colours, std::vector<int> creams) {
  RunState::Order& o = runState().order;
  // CakeCount is the index of the top layer, not the number of layers: three colours give 2. The
  // size is read here and below before colours is moved from.
  o.CakeCount = int(colours.size()) - 1;
  o.CakeShap = shape;
  o.CakeLayerShap.assign(colours.size(), shape);
  o.CakeLayerColor = std::move(colours);
  o.CakeLayerCreamColor = std::move(creams);
}

void Station::carriedOverObjects() {
  Object& display = w().create("CakeOrder");
  display.setLocalPosition({-1, 1, 0});
  for (const char* name : {"Cake0", "Topping"}) {
    Object& c = w().create(name);
    c.setParent(&display);
    c.setLocalScale(0.5f);
  }
  w().keepAlive(display);
  Object& timer = w().create("TimerCanvas");
  timer.canvas.emplace();
  w().keepAlive(timer);
}

void Station::load() {
  // A failed ASSERT leaves only this method; the calling test carries on.
  ASSERT_EQ(op({{"op", "load"}, {"scene", "CakeMaking"}})["ok"], true);
  wait(0.7f);
}

void Station::wait(float seconds) {
  // A started frame counts as a whole one: 0.7 s steps 42 frames, 0.01 s steps one.
  op({{"op", "step"}, {"frames", int(std::ceil(seconds * 60))}});
}

void Station::tap(const std::string& name) {
  Json answer = op({{"op", "tap"}, {"name", name}});
  // A button that is switched off still reports the hit, which the bin test relies on; only a
  // touch that lands elsewhere fails.
  EXPECT_EQ(answer["hit"], name) << "the touch meant for " << name;
}

void Station::mould(int n) {
  tap("MoldBase");
  // Choices count from 0 and button names from 1, so mould(2) presses Mold3Btn.
  tap("Mold" + std::to_string(n + 1) + "Btn");
  wait(1.1f);
}

void Station::colour(int n) {
  tap("ColorBase");
  tap("Cake" + std::to_string(n + 1) + "Btn");
  wait(1.1f);
}

void Station::cream(int n) {
  tap("CreamBaseChild");
  tap("Cream" + std::to_string(n + 1) + "Btn");
  wait(3.1f);  // the press, then the carrier is re-centred at the cream machine
}

void Station::right() {
  tap("RightBtn");
  wait(0.6f);
}

void Station::left() {
  tap("LeftBtn");
  wait(0.6f);
}

void Station::buildLayer(int m, int c, int k, bool last) {
  mould(m);
  right();
  colour(c);
  right();
  cream(k);
  // The last layer leaves the carrier where the cream step left it.
  if (last) return;
  left();
  left();
}

Object& Station::obj(const std::string& name) {
  Object* o = w().find(name);
  if (!o) {
    ADD_FAILURE() << "no object " << name;
    // The placeholder gives callers a valid reference, so the test ends with a failure and not a
    // null access.
    return w().create("missing " + name);
  }
  return *o;
}

bool Station::interactable(const std::string& name) {
  Object& o = obj(name);
  return o.button && o.button->interactable;
}

bool Station::machineOn(const std::string& name) {
  Object& o = obj(name);
  auto* handler = o.get<MachineBtns>();
  bool handlerOn = handler && handler->enabled();
  bool areaOn = o.collider && o.collider->enabled;
  EXPECT_EQ(handlerOn, areaOn) << name << ": handler and tap area switch together";
  return handlerOn;
}

bool Station::flag(const std::string& field) {
  Json v = op({{"op", "get"}, {"field", "CakeMaking." + field}});
  EXPECT_TRUE(v["ok"].get<bool>()) << field;
  return v["value"].is_boolean() && v["value"].get<bool>();
}

int Station::logged(const std::string& text) {
  int n = 0;
  // The cursor passes lines of other texts as well, so a second call with another text sees only
  // what was logged in between.
  for (const auto& line : w().log().since(logCursor_)) n += line.text == text;
  return n;
}

std::string Station::animatorState(const std::string& name) {
  Object& o = obj(name);
  return o.animator ? o.animator->currentState() : "";
}

void Station::expectArrow(float x, float y, const std::string& where) {
  Object& arrow = obj("Arrow");
  Vec3 p = arrow.position();
  EXPECT_NEAR(p.x, x, kTol) << where;
  EXPECT_LE(p.y, y + kTol) << where;
  EXPECT_GE(p.y, y - 0.2f - kTol) << where;
  EXPECT_EQ(arrow.sprite->tint.a, 1) << where;
  // Shown whole: world sprites end at the frame's edge.
  View view = View::of(w());
  Rect box = spriteBounds(arrow).value_or(Rect{});
  // Screen y grows downwards, so the top of the box in the world gives the smallest screen y.
  Vec2 min = view.worldToScreen({box.min.x, box.max.y, 0});
  Vec2 max = view.worldToScreen({box.max.x, box.min.y, 0});
  EXPECT_TRUE(min.x >= -0.5f && min.y >= -0.5f && max.x <= kRefWidth + 0.5f &&
              max.y <= kRefHeight + 0.5f)
      << where << ": the arrow is cut by the frame's edge, from " << min.x << "," << min.y << " to "
      << max.x << "," << max.y;
}

}  // namespace cake::test
