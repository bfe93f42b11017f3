#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sdl/SvgSizing.h"

namespace cake::sdl {
namespace {

struct SizeCase {
  const char* what;
  Vec2 drawn;
  RasterSize size;
};

class RasterSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(RasterSizes, RoundEachSideUpToAStep) {
  const SizeCase& c = GetParam();
  EXPECT_EQ(svgRasterSize(c.drawn), c.size);
}

INSTANTIATE_TEST_SUITE_P(
    Drawn, RasterSizes,
    ::testing::Values(SizeCase{"on_a_step", {80, 112}, {80, 112}},
                      SizeCase{"between_steps", {81, 110}, {88, 112}},
                      SizeCase{"float_noise_on_a_step", {64.00001f, 31.99999f}, {64, 32}},
                      SizeCase{"stretched_stays_stretched", {1200, 16}, {1200, 16}},
                      SizeCase{"mirrored", {-40, -40}, {40, 40}},
                      SizeCase{"tiny", {0.5f, 3}, {8, 8}}, SizeCase{"nothing", {0, 0}, {8, 8}},
                      SizeCase{"huge", {20000, 5000}, {kMaxRasterSide, kMaxRasterSide}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(GrownRaster, IsHalfAsLargeAgainOnAStep) {
  EXPECT_EQ(grownRaster({160, 112}), (RasterSize{240, 168}));
  EXPECT_EQ(grownRaster({8, 8}), (RasterSize{16, 16}));
  EXPECT_EQ(grownRaster({4000, 8}), (RasterSize{kMaxRasterSide, 16}));
}

TEST(PickRaster, ReusesTheSmallestRasterAtLeastAsLargeAndAtMostTwiceOnEachSide) {
  std::vector<RasterSize> have{{64, 64}, {200, 200}, {128, 128}, {128, 40}};
  EXPECT_EQ(pickRaster(have, {64, 64}), 0);
  EXPECT_EQ(pickRaster(have, {100, 100}), 2);  // 128, not 200
  EXPECT_EQ(pickRaster(have, {129, 129}), 1);
  EXPECT_EQ(pickRaster(have, {24, 24}), -1);    // 64 would scale down more than twice
  EXPECT_EQ(pickRaster(have, {256, 256}), -1);  // nothing large enough: rasterise again
  EXPECT_EQ(pickRaster(have, {120, 32}), 3);    // a stretched raster serves the same stretch
  EXPECT_EQ(pickRaster(have, {120, 120}), 2);
  EXPECT_EQ(pickRaster({}, {64, 64}), -1);
}

TEST(SvgSizedTo, ResizesTheRootAndStretchesThePicture) {
  std::string svg =
      "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"80\" "
      "height='110' "
      "viewBox=\"0,0,80,110\">\n<rect width=\"8\" height=\"40\"/></svg>";
  EXPECT_EQ(
      svgSizedTo(svg, {80, 110}, {160, 112}),
      "<?xml version=\"1.0\"?>\n<svg width=\"160\" height=\"112\" preserveAspectRatio=\"none\" "
      "viewBox=\"0 0 80 110\" xmlns=\"http://www.w3.org/2000/svg\">\n<rect width=\"8\" "
      "height=\"40\"/></svg>");
  // The lower half of that raster shows the lower half of the picture's frame.
  EXPECT_EQ(
      svgSizedTo(svg, {80, 110}, {160, 112}, {56, 56}),
      "<?xml version=\"1.0\"?>\n<svg width=\"160\" height=\"56\" preserveAspectRatio=\"none\" "
      "viewBox=\"0 55 80 55\" xmlns=\"http://www.w3.org/2000/svg\">\n<rect width=\"8\" "
      "height=\"40\"/></svg>");
}

TEST(RasterBands, CoverEveryRowOnceInBandsNoThinnerThanTheMinimum) {
  struct Case {
    int rows, most;
    size_t bands;
  };
  for (Case c : {Case{800, 8, 8}, Case{100, 8, 1}, Case{130, 8, 2}, Case{8, 8, 1}, Case{4096, 4, 4},
                 Case{800, 0, 1}}) {
    std::vector<RasterBand> bands = rasterBands({1200, c.rows}, c.most);
    ASSERT_EQ(bands.size(), c.bands) << c.rows << " rows";
    int y = 0;
    for (RasterBand b : bands) {
      EXPECT_EQ(b.y, y);
      EXPECT_GE(b.rows, std::min(c.rows, kMinBandRows));
      y += b.rows;
    }
    EXPECT_EQ(y, c.rows);
  }
}

TEST(SvgSizedTo, GivesAViewBoxFromTheOwnSizeWhenThereIsNone) {
  std::string out =
      svgSizedTo("<svg width=\"16\" height=\"16.5\"><g/></svg>", {16, 16.5f}, {800, 8});
  EXPECT_EQ(out,
            "<svg width=\"800\" height=\"8\" preserveAspectRatio=\"none\" viewBox=\"0 0 16 "
            "16.5\"><g/></svg>");
  EXPECT_EQ(svgSizedTo("not a picture", {1, 1}, {8, 8}), "not a picture");
}

// The root tag is read attribute by attribute: only its own sizing attributes go, whatever the
// spacing, the quotes, or a '>' inside a value.
TEST(SvgSizedTo, ReadsTheRootAttributeByAttribute) {
  EXPECT_EQ(svgSizedTo("<svg data-note=\"a > b\" stroke-width=\"2\"\n  width = '9' "
                       "viewBox=\"1 2 3 4\"><g/></svg>",
                       {9, 9}, {8, 8}),
            "<svg width=\"8\" height=\"8\" preserveAspectRatio=\"none\" viewBox=\"1 2 3 4\" "
            "data-note=\"a > b\" stroke-width=\"2\"\n ><g/></svg>");
  EXPECT_EQ(svgSizedTo("<svg height=\"4\"/>", {4, 4}, {8, 8}),
            "<svg width=\"8\" height=\"8\" preserveAspectRatio=\"none\" viewBox=\"0 0 4 "
            "4\"/>");
}

// A viewBox that is not four numbers framing a real area gives way to the picture's own size.
class UnusableViewBox : public ::testing::TestWithParam<const char*> {};

TEST_P(UnusableViewBox, FallsBackToTheOwnSize) {
  std::string svg = std::string("<svg viewBox=\"") + GetParam() + "\"><g/></svg>";
  EXPECT_EQ(svgSizedTo(svg, {16, 12}, {16, 16}),
            "<svg width=\"16\" height=\"16\" preserveAspectRatio=\"none\" viewBox=\"0 0 16 "
            "12\"><g/></svg>");
}

INSTANTIATE_TEST_SUITE_P(Values, UnusableViewBox,
                         ::testing::Values("", "0 0 80", "0 0 80 110 5", "0 0 eighty 110",
                                           "0 0 0 110", "0 0 80 -1", "0 0 80 110px"));

// A root the reader refuses is left as it is: the picture is then drawn at its own size.
class RefusedRoot : public ::testing::TestWithParam<const char*> {};

TEST_P(RefusedRoot, IsLeftAsItIs) {
  EXPECT_EQ(svgSizedTo(GetParam(), {8, 8}, {16, 16}), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Roots, RefusedRoot,
                         ::testing::Values("<svg width=80 height=\"8\"><g/></svg>",  // unquoted
                                           "<svg width=\"80><g/></svg>",  // a quote left open
                                           "<svg hidden width=\"8\"><g/></svg>",  // a lone name
                                           "<svg width=\"8\"height=\"8\"><g/></svg>",  // run on
                                           "<svgfont width=\"8\">",  // not the root
                                           "<svg width=\"8\""));     // never closed

}  // namespace
}  // namespace cake::sdl
