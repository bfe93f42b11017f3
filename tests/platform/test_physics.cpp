/*
 * Checks a world's physics from the outside through ray casts, point queries and trigger contacts
 * on small colliders that the fixture places. Ray and point queries answer from the objects as
 * they stand at the call, with no frame run first, while trigger contacts are reported as frames
 * run, so those tests move an object and then call frames(). Two small behaviours receive the
 * contacts: one records the names it meets, the other destroys an object in the middle of the
 * report.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "platform/World.h"
#include "tests/support/TestWorld.h"

namespace cake {
namespace {

// Remembers every trigger contact it is told of.
class TriggerLog : public Behaviour {
 public:
  // Stores a copy of the name and not the reference, so the log stays readable after the other
  // object is destroyed.
  void onTriggerEnter(Object& other) override { entered.push_back(other.name()); }
  std::vector<std::string> entered;
};

// Destroys at once whatever enters it, or itself.
class Shredder : public Behaviour {
 public:
  void onTriggerEnter(Object& other) override {
    // The object destroyed may be the one that carries this behaviour, so this call stays last and
    // no member is read after it.
    world().destroyNow(destroySelf ? object() : other);
  }
  bool destroySelf = false;
};

Registry physicsRegistry() {
  Registry r;
  r.add<TriggerLog>("TriggerLog");
  r.add<Shredder>("Shredder");
  return r;
}

class PhysicsTest : public ::testing::Test {
 protected:
  // Places a box whose size is given before scaling. The collider is optional on an object, so an
  // empty one must be assigned before its fields are set. The returned reference lets a test
  // adjust the object further, but it must not be used once the object is destroyed.
  Object& box(const std::string& name, Vec3 pos, Vec2 size = {1, 1}, bool trigger = false) {
    Object& o = world.create(name);
    o.setPosition(pos);
    o.collider = Collider{};
    o.collider->size = size;
    o.collider->trigger = trigger;
    return o;
  }
  std::vector<std::string> namesDown(Vec2 origin) {
    std::vector<std::string> names;
    // Hits come nearest first, so the names read from the top downwards. Each handle is looked up
    // without a null check, which relies on the ray cast returning live objects.
    for (const RayHit& h : world.physics().rayCastAll(world, origin, {0, -1}))
      names.push_back(world.get(h.object)->name());
    return names;
  }
  void frames(int n) { tw.frames(n); }

  // These three members are initialised in this order: the test world is built from the registry,
  // and the reference is taken from the test world.
  Registry registry = physicsRegistry();
  test::TestWorld tw{registry};
  World& world = *tw;
};

using Names = std::vector<std::string>;

TEST_F(PhysicsTest, RayFromInsideAColliderMeetsItFirstThenWhatLiesBelow) {
  box("Machine", {0, 2, 0});
  box("Carrier", {0, 0, 0});
  // Lies right on the ray between the two expected hits, so it would show up as a third hit if the
  // disabled flag were ignored.
  box("Off", {0, 1, 0}, {0.2f, 0.2f}).collider->enabled = false;
  box("Aside", {3, 0, 0});

  // The direction is five units long on purpose. Distances are still expected in world units: from
  // y 2 down to the carrier's top at 0.5 is 1.5, not 0.3 of the direction's length.
  auto hits = world.physics().rayCastAll(world, {0, 2}, {0, -5});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(world.get(hits[0].object)->name(), "Machine");
  EXPECT_FLOAT_EQ(hits[0].distance, 0);
  EXPECT_EQ(world.get(hits[1].object)->name(), "Carrier");
  EXPECT_NEAR(hits[1].distance, 1.5f, 1e-4f);  // the carrier's top edge at y 0.5
  EXPECT_NEAR(hits[1].point.y, 0.5f, 1e-4f);

  auto shortRay = world.physics().rayCastAll(world, {0, 2}, {0, -1}, 1.0f);
  ASSERT_EQ(shortRay.size(), 1u);  // the carrier lies beyond the ray's end
}

TEST_F(PhysicsTest, RaysFollowTheObjectsOfThisFrame) {
  box("Machine", {0, 2, 0});
  Object& holder = world.create("Belt");
  Object& carrier = box("Carrier", {0, 0, 0});
  carrier.setParent(&holder);
  Object& gone = box("Gone", {0, -2, 0});
  EXPECT_EQ(namesDown({0, 2}), (Names{"Machine", "Carrier", "Gone"}));

  // The three names above were already queried once, so each change from here on must reach the
  // physics without a frame being run in between.
  holder.setActive(false);  // hidden through its parent
  world.destroy(gone);      // still there until the frame ends, but no longer hit
  EXPECT_EQ(namesDown({0, 2}), (Names{"Machine"}));

  holder.setActive(true);
  holder.setPosition({0, -1, 0});  // the carrier rides along, below the machine still
  EXPECT_EQ(namesDown({0, 2}), (Names{"Machine", "Carrier"}));
  holder.setPosition({4, 0, 0});
  EXPECT_EQ(namesDown({0, 2}), (Names{"Machine"}));

  carrier.setPosition({0, 0, 0});
  carrier.collider.reset();
  EXPECT_EQ(namesDown({0, 2}), (Names{"Machine"}));
  // Just the machine still counts: the carrier has lost its collider, the third box is waiting to
  // be destroyed, and the belt had no collider to begin with.
  EXPECT_EQ(world.physics().bodyCount(), 1u);
}

struct ShapeCase {
  const char* what;
  std::function<void(Object&)> setup;  // on an object at the origin with a 1 x 1 box
  Vec2 origin, direction;
  float distance;
  // Lets GoogleTest print the case by its name where it would otherwise dump the bytes of the
  // struct.
  friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.what; }
};

// The fixture already derives from ::testing::Test, so the parameter is mixed in with
// WithParamInterface and not with TestWithParam, which would bring in a second Test base.
class ShapeTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, RayMeetsTheColliderAsPlacedInTheWorld) {
  Object& target = box("Target", {0, 0, 0});
  GetParam().setup(target);
  auto hits = world.physics().rayCastAll(world, GetParam().origin, GetParam().direction);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, GetParam().distance, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(
        ShapeCase{"circle_scaled",
                  [](Object& o) {
                    // The scale doubles the radius to 1, so a circle centred at x 3 begins at x 2.
                    o.collider->shape = ColliderShape::Circle;
                    o.collider->radius = 0.5f;
                    o.setLocalScale(2);
                    o.setPosition({3, 0, 0});
                  },
                  {0, 0},
                  {1, 0},
                  2.0f},
        ShapeCase{
            "box_rotated", [](Object& o) { o.setRotation(45); }, {-5, 0}, {1, 0}, 5 - 0.70710678f},
        ShapeCase{"box_wide_from_side",
                  [](Object& o) {
                    // The box spans x -2 to 2, so a ray from -5 travels 3.
                    o.setLocalScale({4, 1, 1});
                  },
                  {-5, 0},
                  {1, 0},
                  3.0f},
        ShapeCase{"box_wide_from_below",
                  [](Object& o) {
                    // A negative scale mirrors the box but must not give it a negative height: it
                    // still reaches from y -0.5 to 0.5, which is 4.5 from the origin at -5.
                    o.setLocalScale({4, -1, 1});
                  },
                  {0, -5},
                  {0, 1},
                  4.5f},
        ShapeCase{"box_under_scaled_parent",
                  [](Object& o) {
                    Object& parent = o.world().create("Parent");
                    parent.setLocalScale(3);
                    // Passing false keeps the local values, so the parent's scale applies: the box
                    // becomes 3 wide with its left edge at -1.5, and 5 - 1.5 is 3.5. Had the world
                    // size been kept, the distance would be 4.5.
                    o.setParent(&parent, false);
                  },
                  {-5, 0},
                  {1, 0},
                  3.5f},
        ShapeCase{"offset_follows_scale_and_rotation",
                  [](Object& o) {
                    o.collider->offset = {1, 0};
                    o.setLocalScale(2);
                    // The scale doubles the box as well, so it covers y 1 to 3, and the ray from y
                    // 5 meets it after 2.
                    o.setRotation(90);  // the offset now points up: centre at (0, 2)
                  },
                  {0, 5},
                  {0, -1},
                  2.0f}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PhysicsTest, PointQueryPutsTheTopmostFirst) {
  Object& low = box("Low", {0, 0, 0});
  low.sprite = Sprite{};
  // Made first, this object would come last among equals; its sprite order lifts it above the
  // other two, which have no sprite and are ranked newest first.
  low.sprite->order = 5;
  box("Old", {0, 0, 0});
  box("New", {0, 0, 0});
  box("Far", {3, 0, 0});
  std::vector<std::string> names;
  for (ObjectHandle h : world.physics().pointQuery(world, {0.2f, 0.2f}))
    names.push_back(world.get(h)->name());
  EXPECT_EQ(names, (Names{"Low", "New", "Old"}));
}

TEST_F(PhysicsTest, TriggerEnterReachesBothObjectsOnceWhileTheyOverlap) {
  Object& bin = box("DustBin", {5, 0, 0}, {1, 1}, true);
  Object& mold = box("ColliderMold", {0, 0, 0});
  auto& binLog = bin.add<TriggerLog>();
  auto& moldLog = mold.add<TriggerLog>();
  // The boxes are 5 apart here, which shows that running frames alone reports nothing.
  frames(2);
  EXPECT_TRUE(binLog.entered.empty());

  // Now the mold covers x 4 to 5 and the bin 4.5 to 5.5, so they overlap by half a unit.
  mold.setPosition({4.5f, 0, 0});
  frames(1);
  EXPECT_EQ(binLog.entered, (Names{"ColliderMold"}));
  EXPECT_EQ(moldLog.entered, (Names{"DustBin"}));

  mold.setLocalScale(1.5f);  // its collider is rebuilt larger: still the same stay
  frames(3);
  EXPECT_EQ(binLog.entered.size(), 1u);

  mold.setPosition({0, 0, 0});
  // This frame lets the physics see the two apart. Without it the move away and back would fall
  // between two frames.
  frames(1);
  mold.setPosition({5, 0, 0});
  frames(1);
  EXPECT_EQ(binLog.entered.size(), 2u);  // left and came back
}

TEST_F(PhysicsTest, OverlapWithoutATriggerOrWithADisabledHandlerReportsNothing) {
  auto& a = box("A", {0, 0, 0}).add<TriggerLog>();
  auto& b = box("B", {0.5f, 0, 0}).add<TriggerLog>();
  // It covers x -0.3 to 0.7 and so overlaps both A (-0.5 to 0.5) and B (0 to 1), which also
  // overlap each other.
  Object& trigger = box("T", {0.2f, 0, 0}, {1, 1}, true);
  auto& muted = trigger.add<TriggerLog>();
  muted.setEnabled(false);
  frames(2);
  EXPECT_EQ(a.entered, (Names{"T"}));  // from the trigger, not from B
  EXPECT_EQ(b.entered, (Names{"T"}));
  EXPECT_TRUE(muted.entered.empty());
}

class ShredderTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShredderTest, DestroyingAnObjectInsideTriggerEnterIsSafe) {
  Object& bin = box("DustBin", {0, 0, 0}, {1, 1}, true);
  bin.add<Shredder>().destroySelf = GetParam();
  auto& after = bin.add<TriggerLog>();  // runs after the shredder on the same object
  Object& mold = box("ColliderMold", {3, 0, 0});
  mold.add<TriggerLog>();
  // Handles are taken while both objects live, because a reference cannot tell whether its object
  // is gone, whereas looking up a handle then gives null.
  ObjectHandle binH = bin.handle(), moldH = mold.handle();
  frames(1);
  mold.setPosition({0, 0, 0});
  frames(1);
  // The second log belongs to the bin, so it is read just in the branch where the bin survives.
  if (GetParam()) {
    EXPECT_EQ(world.get(binH), nullptr);
  } else {
    EXPECT_EQ(world.get(moldH), nullptr);
    EXPECT_TRUE(after.entered.empty());  // the other object is gone: no call with it
  }
  frames(2);
  // One of the pair is left in either case, and the frames before this show that the world keeps
  // running after the removal.
  EXPECT_EQ(world.physics().bodyCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Victim, ShredderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "self" : "other"; });

}  // namespace
}  // namespace cake
