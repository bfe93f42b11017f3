/*
 * Runs small looping effects in a test world and checks where they stand after set amounts of
 * simulated time. The back-and-forth motions share one parameterised body: a case says where the
 * object is put, which effect is attached and which value is read, and the body compares that
 * value with the two ends. The remaining tests sample frame by frame, because overshoot, turning
 * speed and flicker cannot be seen at the ends alone. Time is advanced in explicit frame counts,
 * so the expected values follow from arithmetic.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/Registry.h"
#include "services/BlinkEffect.h"
#include "services/ButtonEffect.h"
#include "services/DownArrowEffect.h"
#include "services/DownArrowNozzleEffect.h"
#include "services/LeftArrowEffect.h"
#include "services/ScaleBtnEffect.h"
#include "tests/services/AdsFixture.h"

namespace cake::test {
namespace {

class EffectsTest : public ::testing::Test {
 protected:
  // Rounds to whole frames: 0.5 s at 0.05 is 10 frames, and 0.12 s would give 2. Truncating could
  // lose a frame when the float quotient falls just under a whole number.
  void seconds(float s, float dt = 0.05f) { tw.frames(static_cast<int>(std::lround(s / dt)), dt); }

  // Declared before tw, which is built from it and so must be destroyed first.
  Registry registry = gameRegistry();
  TestWorld tw{registry};
  World& world = *tw;
};

void expectNear(Vec3 got, Vec3 want, const char* when) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << when;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << when;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << when;
}

// One looping motion: where the object is put, what is read, and its two ends.
struct LoopCase {
  // Also becomes the suffix of the test's name, so it must be unique and hold only characters that
  // gtest allows there.
  const char* name;
  Vec3 placed;
  std::function<void(Object&)> attach;
  std::function<Vec3(const Object&)> read;
  // In the space that read returns: nearEnd is expected after an even number of legs, farEnd after
  // an odd one.
  Vec3 nearEnd, farEnd;
};

class LoopTest : public EffectsTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTest, RunsBetweenItsStartAndTheEndPointComputedAtStart) {
  const LoopCase& c = GetParam();
  Object& nozzle = world.create("Nozzle");
  // Only the nozzle case depends on this: its far end (2.5, 0.8, 0) lies 0.1 above this point.
  nozzle.setLocalPosition({2.5f, 0.7f, 0});
  Object& parent = world.create("Holder");
  parent.setPosition({1, 1, 0});  // local and world positions differ under it
  Object& o = world.create("Piece");
  o.setParent(&parent);
  // A world position: (1.3, 2, 0) under the holder at (1, 1, 0) is (0.3, 1, 0) locally, the near
  // end of the nozzle case.
  o.setPosition(c.placed);
  c.attach(o);
  // Legs 1 and 3 end far and leg 2 near; the third shows that the motion goes on after one full
  // round trip.
  for (int leg = 1; leg <= 3; ++leg) {
    seconds(0.5f);
    expectNear(c.read(o), leg % 2 ? c.farEnd : c.nearEnd,
               leg % 2 ? "far end" : "back at the start");
  }
}

Vec3 worldPosition(const Object& o) {
  return o.position();
}
Vec3 localPosition(const Object& o) {
  return o.localPosition();
}
Vec3 scale(const Object& o) {
  return o.localScale();
}

INSTANTIATE_TEST_SUITE_P(Effects, LoopTest,
                         ::testing::Values(LoopCase{"DownArrow",
                                                    {1.37f, 1.29f, 0},
                                                    [](Object& o) { o.add<DownArrowEffect>(); },
                                                    worldPosition,
                                                    {1.37f, 1.29f, 0},
                                                    {1.37f, 1.09f, 0}},
                                           LoopCase{"LeftArrowEndsAtDepthZero",
                                                    {-3, 1, 0.5f},
                                                    [](Object& o) { o.add<LeftArrowEffect>(); },
                                                    worldPosition,
                                                    {-3, 1, 0.5f},
                                                    {-1, 1, 0}},
                                           LoopCase{
                                               "NozzleIndicatorInLocalSpace",
                                               {1.3f, 2, 0},
                                               [](Object& o) { o.add<DownArrowNozzleEffect>(); },
                                               localPosition,
                                               {0.3f, 1, 0},
                                               {2.5f, 0.8f, 0}},
                                           LoopCase{"ScaleButton",
                                                    {0, 0, 0},
                                                    [](Object& o) { o.add<ScaleBtnEffect>(); },
                                                    scale,
                                                    {1, 1, 1},
                                                    {1.1f, 1.1f, 1.1f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectsTest, ThePulseOvershootsAroundItsFarEnd) {
  Object& button = world.create("Button");
  button.add<ScaleBtnEffect>();
  // The maximum over all frames is needed, since the looping test reads the scale only at the ends
  // of its legs, where an overshoot has already settled.
  float highest = 0;
  for (int i = 0; i < 30; ++i) {
    tw.frames(1);
    highest = std::max(highest, button.localScale().x);
  }
  EXPECT_GT(highest, 1.1f + 1e-3f);
}

TEST_F(EffectsTest, TheWobbleSwingsBetweenPlusAndMinusFiveDegreesAtFortyFiveDegreesASecond) {
  Object& topping = world.create("Topping");
  topping.add<ButtonEffect>();
  const float swing = 10.f / 45;  // seconds per 10 degrees
  // Eight frames per swing put the turning points exactly on frame ends. Each frame turns 10 / 8 =
  // 1.25 degrees, so the angle is 3.75 after the first, -5 after the eighth and 5 again after the
  // sixteenth.
  const float dt = swing / 8;
  tw.frames(1, dt);
  EXPECT_NEAR(topping.rotation(), 5 - 45 * dt, 1e-3f) << "turned by +5, then moving";
  tw.frames(7, dt);
  EXPECT_NEAR(topping.rotation(), -5, 1e-3f);
  tw.frames(8, dt);
  EXPECT_NEAR(topping.rotation(), 5, 1e-3f);
}

TEST_F(EffectsTest, TheBlinkFlickersWithPhasesOfAtMostASecondAndStandsStillWhenPaused) {
  Object& star = world.create("Star");
  star.sprite = Sprite{};
  // Starts red, so the check for white below shows that the effect sets the colour channels as
  // well as the alpha.
  star.sprite->tint = {1, 0, 0, 1};
  BlinkEffect& blink = star.add<BlinkEffect>();
  const float dt = 1.0f / 60;
  float phase = 0, longest = 0;
  int changes = 0;
  // Matches neither 0 nor 1, so the first frame counts as a change, with a phase of length zero.
  float alpha = -1;
  for (int i = 0; i < 600; ++i) {
    tw.frames(1, dt);
    Color c = star.sprite->tint;
    EXPECT_TRUE(c.r == 1 && c.g == 1 && c.b == 1 && (c.a == 0 || c.a == 1));
    EXPECT_TRUE(blink.time >= 0 && blink.time <= 1);
    if (c.a != alpha) {
      ++changes;
      longest = std::max(longest, phase);
      phase = 0;
      alpha = c.a;
    }
    phase += dt;
  }
  EXPECT_GT(changes, 10);
  // A change is noticed only at a frame's end, hence two frames of slack on the one-second limit.
  EXPECT_LE(longest, 1 + 2 * dt);
  world.time().setTimeScale(0);
  tw.frames(1, dt);
  // The reference is read one frame into the pause. The 120 frames after it make two seconds,
  // longer than the longest phase, so a blink that still ran would have changed.
  Color paused = star.sprite->tint;
  tw.frames(120, dt);
  EXPECT_EQ(star.sprite->tint, paused);
}

}  // namespace
}  // namespace cake::test
