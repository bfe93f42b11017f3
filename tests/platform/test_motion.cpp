/*
 * These tests run tweens on objects in a small world and check positions and callbacks after an
 * exact number of frames. Tween's calls and Motions::start both add to the world's list of
 * motions, which advances as frames pass and drops motions that end. One frame is 1/60 s, so a
 * motion of 0.5 s ends on its 30th frame, and most tests look at it halfway, one frame early or
 * right at the end. Callbacks given with then belong to an owner behaviour, while those given to
 * start have none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Registry.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "tests/support/TestWorld.h"

namespace cake {
namespace {

// A behaviour that only stands for the owner of a callback.
class CallbackOwner : public Behaviour {};

Registry motionRegistry() {
  Registry r;
  r.add<CallbackOwner>("CallbackOwner");
  return r;
}

// Members are initialised in the order written: the registry must exist before the world built
// from it, and the world before the reference to it. The order must stay.
class MotionTest : public ::testing::Test {
 protected:
  void frames(int n) { tw.frames(n); }
  Motions& motions() { return world.motions(); }

  Registry registry = motionRegistry();
  test::TestWorld tw{registry};
  World& world = *tw;
  int calls = 0;
};

void expectAt(const Object& o, Vec3 p, float tol = 1e-4f) {
  EXPECT_NEAR(o.localPosition().x, p.x, tol);
  EXPECT_NEAR(o.localPosition().y, p.y, tol);
  EXPECT_NEAR(o.localPosition().z, p.z, tol);
}

TEST_F(MotionTest, MoveEndsExactlyOnTargetAndCallsBackOnce) {
  Object& o = world.create("Piece");
  Object& ownerObj = world.create("Owner");
  auto& owner = ownerObj.add<CallbackOwner>();
  // Values whose plain lerp at t = 1 rounds off the target.
  o.setLocalPosition({-2.54f, -0.7f, 0});
  Vec3 target{0.3f, 0.1f, 0.3f};
  Tween::moveLocal(o, target, 0.5f).then(owner, [&] { ++calls; });
  frames(15);
  // After 15 of 30 frames a linear motion is halfway: -2.54 + 2.84 / 2 = -1.12 for x and -0.7 +
  // 0.8 / 2 = -0.3 for y.
  expectAt(o, {-1.12f, -0.3f, 0.15f});
  frames(14);
  EXPECT_EQ(calls, 0);
  EXPECT_NE(o.localPosition(), target);
  frames(1);
  // Compared exactly, not within a tolerance: the last frame has to set the target itself.
  EXPECT_EQ(o.localPosition(), target);
  EXPECT_EQ(calls, 1);
  frames(30);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(motions().size(), 0u);
}

TEST_F(MotionTest, StartValueIsTakenWhenTheDelayEnds) {
  Object& o = world.create("Piece");
  // The delay takes 30 frames and the motion another 30. Since the start is read when the delay
  // ends, the motion runs from 3 to 1 and passes 2 halfway; a start read at once would have been
  // 0.
  Tween::moveLocal(o, {1, 0, 0}, 0.5f).delay(0.5f);
  frames(10);
  o.setLocalPosition({3, 0, 0});  // moved by someone else while the motion waits
  frames(20);
  expectAt(o, {3, 0, 0});
  frames(15);
  expectAt(o, {2, 0, 0});
  frames(15);
  EXPECT_EQ(o.localPosition(), (Vec3{1, 0, 0}));
}

TEST_F(MotionTest, EachKindLandsOnItsEndValue) {
  Object& parent = world.create("Parent");
  parent.setLocalPosition({1, 1, 0});
  parent.setLocalScale(2);
  Object& a = world.create("Local");
  Object& b = world.create("World");
  // The object keeps its world position of (0, 0, 0) when it gets a parent. The halfway values 1.5
  // and 2.5 below rest on that.
  b.setParent(&parent);
  Object& c = world.create("Scale");
  Object& d = world.create("Jump");
  d.setLocalPosition({0, 0, 0});
  Tween::moveLocal(a, {0.3f, -0.7f, 0}, 0.5f).ease(Ease::OutBack);
  Tween::moveWorld(b, {3, 5, 0}, 0.5f).ease(Ease::InOutQuad);
  Tween::scaleTo(c, {1.1f, 0.9f, 1}, 0.5f).ease(Ease::OutElastic);
  // Two hops of height 1 within one second: each takes 30 frames, with its top after 15.
  Tween::jump(d, {2, 0, 0}, 1, 2, 1);

  frames(15);  // a quarter of the jump: top of the first arc
  EXPECT_NEAR(b.position().x, 1.5f, 1e-4f);
  EXPECT_NEAR(b.position().y, 2.5f, 1e-4f);
  EXPECT_NEAR(d.localPosition().x, 0.5f, 1e-4f);
  EXPECT_NEAR(d.localPosition().y, 1.0f, 1e-4f);
  frames(15);  // halfway: between the two arcs, on the ground
  EXPECT_NEAR(d.localPosition().x, 1.0f, 1e-4f);
  EXPECT_NEAR(d.localPosition().y, 0.0f, 1e-4f);

  // OutBack and OutElastic overshoot on the way, yet the end value must be exact.
  EXPECT_EQ(a.localPosition(), (Vec3{0.3f, -0.7f, 0}));
  EXPECT_NEAR(b.position().x, 3, 1e-5f);
  EXPECT_NEAR(b.position().y, 5, 1e-5f);
  EXPECT_NEAR(b.localPosition().x, 1, 1e-5f);  // (3 - 1) / 2
  EXPECT_NEAR(b.localPosition().y, 2, 1e-5f);
  EXPECT_EQ(c.localScale(), (Vec3{1.1f, 0.9f, 1}));
  frames(30);
  EXPECT_EQ(d.localPosition(), (Vec3{2, 0, 0}));
}

TEST_F(MotionTest, EndlessYoyoSwingsBetweenTwoPoints) {
  Object& o = world.create("Arrow");
  o.setLocalPosition({0, 0, 0});
  Tween::moveLocal(o, {0, 2, 0}, 1).yoyoForever();
  frames(60);
  expectAt(o, {0, 2, 0});
  frames(15);  // a quarter of the way back
  expectAt(o, {0, 1.5f, 0});
  // 45 frames finish the way back. The 40 further legs of 60 frames are 20 full swings, so the
  // object is at its start again.
  frames(45 + 60 * 40);  // many legs later it is back at the start, still running
  expectAt(o, {0, 0, 0}, 1e-3f);
  EXPECT_EQ(motions().count(o), 1);
}

struct TurnCase {
  float from, to, speed;
  int framesToEnd;  // frames of 1/60 s the turn takes
  float midway;     // world rotation after half those frames (rounded down)
};

// MotionTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class RotateSpeed : public MotionTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(RotateSpeed, TurnsTheShorterWayAtTheGivenSpeed) {
  const TurnCase& c = GetParam();
  Object& o = world.create("Head");
  o.setRotation(c.from);
  auto& owner = world.create("Owner").add<CallbackOwner>();
  // speedBased makes the third argument degrees per second instead of a duration, so the length of
  // the turn follows from its angle.
  Tween::rotateTo(o, c.to, c.speed).speedBased().then(owner, [&] { ++calls; });
  frames(c.framesToEnd / 2);
  // The difference is wrapped because 180 and -180 are the same direction. From -90 to 180 the
  // shorter way goes down through -135, 90 degrees in all, which at 90 per second takes 60 frames.
  EXPECT_NEAR(wrapDegrees(o.rotation() - c.midway), 0, 1e-3f);
  // Runs up to one frame before the end. For 14 frames that is 7, then 14 - 1 - 7 = 6, then the
  // last one, whose callback is checked separately.
  frames(c.framesToEnd - 1 - c.framesToEnd / 2);
  EXPECT_EQ(calls, 0);
  frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(wrapDegrees(o.rotation() - c.to), 0, 1e-3f);
}

// 10 degrees at 45 per second take 10/45 s, 13.3 frames; 20 degrees across 180 take 0.5 s.
INSTANTIATE_TEST_SUITE_P(Turns, RotateSpeed,
                         ::testing::Values(TurnCase{5, -5, 45, 14, 5 - 45 * 7 / 60.f},
                                           TurnCase{170, -170, 40, 30, 180},
                                           TurnCase{-90, 180, 90, 60, -135}));

TEST_F(MotionTest, StopAllLeavesTheObjectWhereItStands) {
  Object& o = world.create("Piece");
  Tween::moveLocal(o, {4, 0, 0}, 0.5f);
  // A second motion of another kind on the same object, with a callback, shows that stopAll ends
  // both and does not count as finishing.
  motions().start(o, MotionDef{.kind = MotionKind::Scale, .to = {2, 2, 2}}, [&] { ++calls; });
  frames(15);
  Vec3 here = o.localPosition(), size = o.localScale();
  motions().stopAll(o);
  EXPECT_EQ(motions().count(o), 0);
  frames(60);
  EXPECT_EQ(o.localPosition(), here);
  EXPECT_EQ(o.localScale(), size);
  EXPECT_EQ(calls, 0);
}

TEST_F(MotionTest, DestroyedTargetEndsSilently) {
  Object& o = world.create("Piece");
  Object& ownerObj = world.create("Owner");
  auto& owner = ownerObj.add<CallbackOwner>();
  Tween::moveLocal(o, {4, 0, 0}, 0.5f).then(owner, [&] { ++calls; });
  // This motion is still in its delay when the object is destroyed, so waiting motions have to be
  // dropped as well as running ones.
  Tween::moveLocal(o, {4, 0, 0}, 0.5f).delay(1);
  frames(10);
  world.destroy(o);
  frames(60);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(motions().size(), 0u);
}

TEST_F(MotionTest, GoneOwnerSuppressesTheCallbackButNotTheMotion) {
  Object& kept = world.create("Kept");
  Object& orphan = world.create("Orphan");
  auto& liveOwner = world.create("LiveOwner").add<CallbackOwner>();
  auto& goneOwner = world.create("GoneOwner").add<CallbackOwner>();
  int keptCalls = 0, orphanCalls = 0;
  Tween::moveLocal(kept, {1, 0, 0}, 0.5f).then(liveOwner, [&] { ++keptCalls; });
  Tween::moveLocal(orphan, {1, 0, 0}, 0.5f).then(goneOwner, [&] { ++orphanCalls; });
  frames(10);
  // Destroying the owner removes just the callback; the orphan still reaches its target.
  world.destroy(goneOwner.object());
  frames(30);
  EXPECT_EQ(keptCalls, 1);
  EXPECT_EQ(orphanCalls, 0);
  EXPECT_EQ(orphan.localPosition(), (Vec3{1, 0, 0}));
}

TEST_F(MotionTest, TimeScaleZeroFreezesMotionAndDelay) {
  Object& o = world.create("Piece");
  Object& late = world.create("Late");
  // No kind or duration is given: the defaults move the local position over 30 frames, here 15
  // before the freeze and 15 after it.
  motions().start(o, MotionDef{.to = {1, 0, 0}}, [&] { ++calls; });
  Tween::moveLocal(late, {1, 0, 0}, 0.5f).delay(0.5f);
  frames(15);
  Vec3 here = o.localPosition();
  world.time().setTimeScale(0);
  frames(120);
  EXPECT_EQ(o.localPosition(), here);
  EXPECT_EQ(calls, 0);
  world.time().setTimeScale(1);
  frames(15);
  EXPECT_EQ(calls, 1);
  // The delay has had 15 + 15 = 30 frames of running time and has just ended, so the object is
  // still at its start.
  expectAt(late, {0, 0, 0});  // its delay stood still too
  frames(15);
  expectAt(late, {0.5f, 0, 0});
}

TEST_F(MotionTest, PausedMotionKeepsItsPlace) {
  Object& o = world.create("Arrow");
  Tween::moveLocal(o, {2, 0, 0}, 1);
  frames(30);
  motions().pauseAll(o);
  frames(120);
  expectAt(o, {1, 0, 0});
  // A paused motion still counts as one of the object's motions.
  EXPECT_EQ(motions().count(o), 1);
  motions().resumeAll(o);
  frames(15);
  expectAt(o, {1.5f, 0, 0});
}

TEST_F(MotionTest, CountFollowsEachObjectsMotions) {
  Object& a = world.create("A");
  Object& b = world.create("B");
  Tween::moveLocal(a, {1, 0, 0}, 0.5f);
  Tween::scaleTo(a, {2, 2, 2}, 1);
  Tween::moveLocal(b, {1, 0, 0}, 0.5f).yoyoForever();
  EXPECT_EQ(motions().count(a), 2);
  EXPECT_EQ(motions().count(b), 1);
  frames(30);
  EXPECT_EQ(motions().count(a), 1);
  frames(30);
  EXPECT_EQ(motions().count(a), 0);
  EXPECT_EQ(motions().count(b), 1);
  EXPECT_EQ(motions().size(), 1u);
}

// Sequences chain motions from callbacks; many at once make the list grow while they run.
TEST_F(MotionTest, CallbacksCanStartMotionsAndDestroyObjects) {
  std::vector<ObjectHandle> pieces;
  for (int i = 0; i < 40; ++i) {
    Object& o = world.create("Piece" + std::to_string(i));
    pieces.push_back(o.handle());
    // The callbacks keep a handle and look the object up when they run, so no reference has to
    // stay valid between frames.
    motions().start(o, MotionDef{.to = {1, 0, 0}}, [this, h = o.handle()] {
      Object& me = *world.get(h);
      motions().start(me, MotionDef{.to = {0, 1, 0}}, [this, h] {
        ++calls;
        world.destroy(*world.get(h));
      });
    });
  }
  frames(30);
  EXPECT_EQ(world.get(pieces[7])->localPosition(), (Vec3{1, 0, 0}));
  // All 40 first motions ended in this frame and each started its successor, so the count is 40
  // again and not 0 or 80.
  EXPECT_EQ(motions().size(), 40u);
  frames(30);
  EXPECT_EQ(calls, 40);
  EXPECT_EQ(motions().size(), 0u);
  EXPECT_EQ(world.get(pieces[7]), nullptr);
}

}  // namespace
}  // namespace cake
