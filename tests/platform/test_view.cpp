/*
 * Checks how View maps pixels to world units and back, how it fits a frame into a window, and
 * which frame it takes for a given world. The first two parts run over tables of cases, the last
 * changes one world step by step. The numbers rest on a frame of 1500 x 1000 pixels that shows 9 x
 * 6 units, so one unit is about 167 pixels.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/Registry.h"
#include "platform/View.h"
#include "platform/World.h"
#include "tests/support/TestWorld.h"

namespace cake {
namespace {

struct CornerCase {
  const char* what;
  float cameraX;
  Vec2 screen;
  Vec2 world;
  // GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
  friend void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.what; }
};

class ViewCorners : public ::testing::TestWithParam<CornerCase> {};

TEST_P(ViewCorners, ScreenPointsMapToTheCameraFrameAndBack) {
  const CornerCase& c = GetParam();
  // 3 is half the height in units, which makes half the width 3 x 1.5 = 4.5. For "inner", x is
  // (900 - 750) / 1500 x 9 = 0.9 and y is (500 - 250) / 1000 x 6 = 1.5.
  View view({c.cameraX, 0}, 3, 1.5f);
  Vec3 w = view.screenToWorld(c.screen, 0);
  EXPECT_NEAR(w.x, c.world.x, 1e-4f);
  EXPECT_NEAR(w.y, c.world.y, 1e-4f);
  EXPECT_EQ(w.z, 0);
  Vec2 back = view.worldToScreen(w);
  // The tolerance is wider here because these are pixels, up to 1500, where a float keeps fewer
  // decimals.
  EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
  EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
}

// The camera shows 9 x 6 units; screen y grows downwards.
INSTANTIATE_TEST_SUITE_P(
    Frames, ViewCorners,
    ::testing::Values(CornerCase{"centre", 0, {750, 500}, {0, 0}},
                      CornerCase{"top_left", 0, {0, 0}, {-4.5f, 3}},
                      CornerCase{"bottom_right", 0, {1500, 1000}, {4.5f, -3}},
                      CornerCase{"inner", 0, {900, 250}, {0.9f, 1.5f}},
                      CornerCase{"moved_centre", 6.54f, {750, 500}, {6.54f, 0}},
                      CornerCase{"moved_top_left", 6.54f, {0, 0}, {2.04f, 3}},
                      CornerCase{"moved_bottom_right", 6.54f, {1500, 1000}, {11.04f, -3}}),
    [](const auto& info) { return std::string(info.param.what); });

struct ViewLetterboxCase {
  const char* what;
  float w, h;
  Rect expected;
  friend void PrintTo(const ViewLetterboxCase& c, std::ostream* os) { *os << c.what; }
};

class Letterbox : public ::testing::TestWithParam<ViewLetterboxCase> {};

TEST_P(Letterbox, KeepsTheLargestCentredFrameOfTheAspect) {
  const ViewLetterboxCase& c = GetParam();
  // "phone" is too wide: 1080 x 1.5 = 1620, which leaves (2400 - 1620) / 2 = 390 on each side.
  // "tall" is too high: 1500 / 1.5 = 1000, which leaves 250 above and below.
  Rect r = View::letterbox(c.w, c.h, 1.5f);
  EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-3f);
  EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-3f);
  EXPECT_NEAR(r.max.x, c.expected.max.x, 1e-3f);
  EXPECT_NEAR(r.max.y, c.expected.max.y, 1e-3f);
}

// The 0 x 0 row guards the division: a NaN in the result would fail EXPECT_NEAR.
INSTANTIATE_TEST_SUITE_P(
    Windows, Letterbox,
    ::testing::Values(ViewLetterboxCase{"wide", 2000, 1000, {{250, 0}, {1750, 1000}}},
                      ViewLetterboxCase{"tall", 1500, 1500, {{0, 250}, {1500, 1250}}},
                      ViewLetterboxCase{"exact", 1500, 1000, {{0, 0}, {1500, 1000}}},
                      ViewLetterboxCase{"phone", 2400, 1080, {{390, 0}, {2010, 1080}}},
                      ViewLetterboxCase{"empty", 0, 0, {{0, 0}, {0, 0}}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ViewOfWorld, FollowsTheMainCameraOrFallsBackOnTheSceneFrame) {
  Registry registry;
  test::TestWorld tw{registry};
  World& world = *tw;
  // No object has a camera yet, so the frame is centred on the origin.
  Vec3 w = View::of(world).screenToWorld({0, 0});
  EXPECT_NEAR(w.x, -4.5f, 1e-4f);
  EXPECT_NEAR(w.y, 3, 1e-4f);

  Object& cam = world.create("Main Camera");
  cam.setPosition({6.54f, 0, -10});
  cam.camera = Camera{.orthoSize = 3, .aspect = 1.5f};
  w = View::of(world).screenToWorld({1500, 1000});
  EXPECT_NEAR(w.x, 11.04f, 1e-4f);
  EXPECT_NEAR(w.y, -3, 1e-4f);

  cam.camera->orthoSize = 6;  // zoomed out: twice the units per pixel
  // The same pixel as before: half the height is now 6 and half the width 9, so the right edge
  // lies at 6.54 + 9 = 15.54.
  w = View::of(world).screenToWorld({1500, 1000});
  EXPECT_NEAR(w.x, 6.54f + 9, 1e-4f);
  EXPECT_NEAR(w.y, -6, 1e-4f);
}

}  // namespace
}  // namespace cake
