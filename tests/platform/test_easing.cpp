/*
 * Checks the easing curves by sampling ease at chosen times. A table gives each listed curve's
 * value halfway, a loop covers the exact ends of the whole enum, and two more tests follow the
 * elastic and bounce shapes along their length.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Easing.h"

namespace cake {
namespace {

struct MidCase {
  Ease curve;
  // For OutBack the value halfway is 0.875 + amplitude / 8, so 3 gives 1.25. The table's 0 gives
  // 1.0876975, which is the usual 1.70158 and not a flat zero.
  float amplitude;
  float half;  // the curve's value at t = 0.5
};

class EaseMidpoint : public ::testing::TestWithParam<MidCase> {};

TEST_P(EaseMidpoint, StartsAtZeroPassesHalfEndsAtOne) {
  const MidCase& c = GetParam();
  EXPECT_EQ(ease(c.curve, 0, c.amplitude), 0.0f);
  EXPECT_NEAR(ease(c.curve, 0.5f, c.amplitude), c.half, 1e-4f);
  EXPECT_EQ(ease(c.curve, 1, c.amplitude), 1.0f);
}

// An Out curve is its In curve turned round, so the halves of a pair add up to 1: 0.234375 and
// 0.765625 for the bounce.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseMidpoint,
    ::testing::Values(MidCase{Ease::Linear, 0, 0.5f}, MidCase{Ease::InSine, 0, 0.292893f},
                      MidCase{Ease::OutSine, 0, 0.707107f}, MidCase{Ease::InOutSine, 0, 0.5f},
                      MidCase{Ease::InQuad, 0, 0.25f}, MidCase{Ease::OutCubic, 0, 0.875f},
                      MidCase{Ease::InQuart, 0, 0.0625f}, MidCase{Ease::OutQuint, 0, 0.96875f},
                      MidCase{Ease::InOutQuint, 0, 0.5f}, MidCase{Ease::InExpo, 0, 0.03125f},
                      MidCase{Ease::OutExpo, 0, 0.96875f}, MidCase{Ease::InCirc, 0, 0.133975f},
                      MidCase{Ease::OutCirc, 0, 0.866025f}, MidCase{Ease::InBack, 0, -0.0876975f},
                      MidCase{Ease::OutBack, 0, 1.0876975f}, MidCase{Ease::OutBack, 3, 1.25f},
                      MidCase{Ease::InOutBack, 0, 0.5f}, MidCase{Ease::InElastic, 0, -0.015625f},
                      MidCase{Ease::OutElastic, 0, 1.015625f}, MidCase{Ease::InOutElastic, 0, 0.5f},
                      MidCase{Ease::InBounce, 0, 0.234375f}, MidCase{Ease::OutBounce, 0, 0.765625f},
                      MidCase{Ease::InOutBounce, 0, 0.5f}));

TEST(Ease, EveryCurveMapsItsEndsExactly) {
  // Runs up to InOutBounce, so a curve placed after it in the enum would go untested.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    auto curve = static_cast<Ease>(i);
    EXPECT_EQ(ease(curve, 0), 0.0f) << "curve " << i;
    EXPECT_EQ(ease(curve, 1), 1.0f) << "curve " << i;
    EXPECT_EQ(ease(curve, 0, 2, 0.4f), 0.0f) << "curve " << i;
    EXPECT_EQ(ease(curve, 1, 2, 0.4f), 1.0f) << "curve " << i;
  }
}

TEST(Ease, ElasticOutOvershootsThenSettles) {
  float highest = 0, lastSwing = 0;
  for (int i = 1; i < 100; ++i) {
    float t = i / 100.0f;
    float v = ease(Ease::OutElastic, t, 0.25f, 0.25f);
    highest = std::max(highest, v);
    // Only the last tenth counts towards the settling check.
    if (t >= 0.9f) lastSwing = std::max(lastSwing, std::abs(v - 1));
  }
  EXPECT_GT(highest, 1.3f);
  EXPECT_LT(lastSwing, 0.01f);
}

TEST(Ease, BounceOutTouchesOneAndNeverPassesIt) {
  // The first landing: 7.5625 * t * t is exactly 1 at t = 1 / 2.75.
  EXPECT_NEAR(ease(Ease::OutBounce, 1 / 2.75f), 1.0f, 1e-5f);
  for (int i = 0; i <= 100; ++i) {
    float v = ease(Ease::OutBounce, i / 100.0f);
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f + 1e-6f);
  }
}

}  // namespace
}  // namespace cake
