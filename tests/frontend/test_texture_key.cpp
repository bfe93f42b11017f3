/*
 * Checks how large an SVG is rasterised and when a raster already made can serve again.
 * svgRasterSide turns the drawn and natural sizes into one longest side, and pickRaster looks for
 * that side among those at hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/TextureKey.h"

namespace cake::sdl {
namespace {

struct SideCase {
  const char* what;
  Vec2 drawn, natural;
  int side;
};

class RasterSide : public ::testing::TestWithParam<SideCase> {};

TEST_P(RasterSide, RoundsTheLongestSideUpToAStep) {
  const SideCase& c = GetParam();
  EXPECT_EQ(svgRasterSide(c.drawn, c.natural), c.side);
}

// The larger drawn-to-natural ratio scales the natural longest side: 160/80 = 2 takes 110 to 220,
// and the step of 8 makes it 224. Noise such as 64.00001 must stay at 64, not climb to 72.
INSTANTIATE_TEST_SUITE_P(
    Sizes, RasterSide,
    ::testing::Values(SideCase{"own_size_on_a_step", {80, 112}, {80, 112}, 112},
                      SideCase{"own_size_between_steps", {80, 110}, {80, 110}, 112},
                      SideCase{"float_noise_on_a_step", {64.00001f, 32}, {80, 40}, 64},
                      SideCase{"half_size", {40, 55}, {80, 110}, 56},
                      SideCase{"stretched_wide_keeps_shape", {160, 110}, {80, 110}, 224},
                      SideCase{"stretched_tall_keeps_shape", {1400, 120}, {1400, 60}, 2800},
                      SideCase{"tiny", {0.5f, 0.5f}, {32, 32}, 8},
                      SideCase{"nothing", {0, 0}, {32, 32}, 8},
                      SideCase{"unknown_own_size", {50, 50}, {0, 0}, 8},
                      SideCase{"huge", {20000, 10000}, {1500, 1000}, kMaxRasterSide}),
    [](const auto& info) { return std::string(info.param.what); });

// The answer is an index into an unsorted list, or -1. For 100 both 200 (exactly twice) and 128
// qualify, and the smaller wins.
TEST(PickRaster, ReusesTheSmallestRasterAtLeastAsLargeAndAtMostTwice) {
  std::vector<int> have{64, 200, 128};
  EXPECT_EQ(pickRaster(have, 64), 0);
  EXPECT_EQ(pickRaster(have, 100), 2);   // 128, not 200
  EXPECT_EQ(pickRaster(have, 129), 1);
  EXPECT_EQ(pickRaster(have, 24), -1);   // 64 would scale down more than twice
  EXPECT_EQ(pickRaster(have, 256), -1);  // nothing large enough: rasterise again
  EXPECT_EQ(pickRaster({}, 64), -1);
}

}  // namespace
}  // namespace cake::sdl
