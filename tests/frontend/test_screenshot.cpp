/*
 * Draws a small fixed scene through SDL and checks where things land, by two routes. One saves a
 * PNG, loads it back and samples single pixels as lit or dark; the other resolves a draw list into
 * draw calls and compares their rectangles with the expected places. The fixture builds the same
 * scene anew for each test, so the coordinates in the tests depend on the positions set there.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/sdl/Frontend.h"
#include "platform/sdl/Renderer.h"
#include "tests/support/TestWorld.h"

namespace cake {
namespace {

const std::string kContent = std::string(CAKE_SOURCE_DIR) + "/content";

// A tiny scene: a belt across the middle, an arrow in the top-left quarter, a button label.
class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    Object& belt = world->create("Belt");
    belt.sprite = Sprite{"Belt/Belt", {}, 0, {}};
    Object& arrow = world->create("Arrow");
    arrow.sprite = Sprite{"UI/Arrow", {}, 1, {}};
    arrow.setLocalPosition({-2.25f, 1.5f, 0});  // screen (375, 250)
    Object& canvas = world->create("Canvas");
    canvas.canvas = Canvas{0};
    Object& label = world->create("Label");
    label.setParent(&canvas, false);
    label.rect = UiRect{{400, 100}, false};
    // 400 below the centre puts the label's middle on row 900 of 1000, clear of the belt.
    label.setLocalPosition({0, -400, 0});
    label.text = Text{"Cake Shop", 60, {1, 1, 1, 1}, TextAlign::Center};
  }
  // Declared before the world, which is built from it and so must also be destroyed first.
  Registry registry;
  test::TestWorld world{registry, kContent};
};

struct Pixel {
  Uint8 r, g, b, a;
};

// Steps by pitch, since rows may be padded, and copies the pixel's bytes rather than casting, so
// any alignment will do. x and y are not checked and must lie inside the surface.
Pixel pixelAt(SDL_Surface* s, int x, int y) {
  Uint32 p = 0;
  const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  std::memcpy(&p, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
  Pixel out{};
  SDL_GetRGBA(p, s->format, &out.r, &out.g, &out.b, &out.a);
  return out;
}

// Alpha is ignored, so a fully transparent black pixel counts as dark too.
bool dark(Pixel p) { return p.r < 8 && p.g < 8 && p.b < 8; }

TEST_F(ScreenshotTest, WritesAReferenceSizedPngWithTheSceneInPlace) {
  std::string path = world.dir.file("shot.png");
  ASSERT_EQ(sdl::screenshot(*world, path), "");
  auto size = Resources::readImageSize(path);
  ASSERT_TRUE(size);
  EXPECT_EQ(*size, (Vec2{1500, 1000}));

  SDL_Surface* s = IMG_Load(path.c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(dark(pixelAt(s, 750, 500)));  // the belt
  EXPECT_FALSE(dark(pixelAt(s, 375, 250)));  // the arrow
  EXPECT_TRUE(dark(pixelAt(s, 20, 20)));     // nothing drawn there
  EXPECT_TRUE(dark(pixelAt(s, 1200, 250)));
  int lit = 0;  // the label's letters, below the belt
  // These 400 columns are the label's full width, centred on 750.
  for (int x = 550; x < 950; ++x) lit += !dark(pixelAt(s, x, 905));
  EXPECT_GT(lit, 20);
  SDL_FreeSurface(s);
}

TEST_F(ScreenshotTest, AnUnwritablePathIsAnError) {
  EXPECT_NE(sdl::screenshot(*world, world.dir.file("no/such/folder/shot.png")), "");
}

TEST_F(ScreenshotTest, DrawCallsLieInsideTheLetterboxOfAWideOutput) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(r, nullptr);
  {
    // Scoped so that the renderer goes before the SDL_Renderer it draws with is destroyed.
    sdl::Renderer renderer(r, world->resources(), world->log());
    DrawList list;
    list.build(*world);
    std::vector<sdl::DrawCall> calls;
    renderer.resolve(list, 3000, 1000, calls);  // bars of 750 px left and right
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_NEAR(calls[1].dest.x + calls[1].dest.w / 2, 750 + 375, 0.01f);
    EXPECT_NEAR(calls[1].dest.y + calls[1].dest.h / 2, 250, 0.01f);
    renderer.resolve(list, 750, 500, calls);  // half size: the arrow is drawn at half its pixels
    EXPECT_NEAR(calls[1].dest.w, 40, 0.01f);
    // The arrow's centre scales with the view: 375 x 0.5, with no bars as 750 x 500 is also 1.5
    // wide.
    EXPECT_NEAR(calls[1].dest.x + calls[1].dest.w / 2, 187.5f, 0.01f);
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace cake
