#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Registry.h"
#include "platform/sdl/Frontend.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SvgSizing.h"
#include "platform/sdl/TextureCache.h"
#include "tests/support/TestWorld.h"

namespace cake {
namespace {

// A tiny scene: a belt across the middle, an arrow in the top-left quarter, a button label.
class SdlDrawing : public ::testing::Test {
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
    label.setLocalPosition({0, -400, 0});
    label.text = Text{"Cake Shop", 60, {1, 1, 1, 1}, TextAlign::Center};
  }
  // The scene's backdrop, mirrored into the bars.
  void addBackdrop() {
    Object& backdrop = world->create("Background");
    backdrop.sprite = Sprite{"Backgrounds/CustomerOrder", {}, -100, {}};
    backdrop.sprite->extend = true;
  }
  // A popup's shade over the whole screen.
  void addShade() {
    Object& popup = world->create("PopupCanvas");
    popup.canvas = Canvas{5};
    Object& shade = world->create("Shade");
    shade.setParent(&popup, false);
    shade.rect = UiRect{{1500, 1000}, false};
    shade.sprite = Sprite{"UI/Dark", {}, 0, {}};
    shade.sprite->extend = true;
  }
  Registry registry;
  test::TestWorld world{registry, test::TestWorld::shippedContent()};
};

struct Pixel {
  Uint8 r, g, b, a;
};

Pixel pixelAt(SDL_Surface* s, int x, int y) {
  Uint32 p = 0;
  const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  std::memcpy(&p, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
  Pixel out{};
  SDL_GetRGBA(p, s->format, &out.r, &out.g, &out.b, &out.a);
  return out;
}

bool dark(Pixel p) {
  return p.r < 8 && p.g < 8 && p.b < 8;
}

TEST_F(SdlDrawing, WritesAReferenceSizedPngWithTheSceneInPlace) {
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
  for (int x = 550; x < 950; ++x) lit += !dark(pixelAt(s, x, 905));
  EXPECT_GT(lit, 20);
  SDL_FreeSurface(s);
}

// A phone-shaped picture: the 1.5 view letterboxed in the middle, bars at the sides.
TEST_F(SdlDrawing, APictureOfAnotherSizeLetterboxesTheView) {
  std::string path = world.dir.file("phone.png");
  ASSERT_EQ(sdl::screenshot(*world, path, 2532, 1170), "");
  SDL_Surface* s = IMG_Load(path.c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 2532);
  EXPECT_EQ(s->h, 1170);
  // The view is 1755 x 1170 from x 388.5 (1.17 pixels to a reference pixel): the belt at its
  // centre, the arrow at reference (375, 250), not where a stretched picture would put it.
  EXPECT_FALSE(dark(pixelAt(s, 1266, 585)));
  EXPECT_FALSE(dark(pixelAt(s, 827, 292)));
  EXPECT_TRUE(dark(pixelAt(s, 633, 292)));
  SDL_FreeSurface(s);
}

bool near(Pixel a, Pixel b) {
  return std::abs(a.r - b.r) < 12 && std::abs(a.g - b.g) < 12 && std::abs(a.b - b.b) < 12;
}

// On a phone of another shape the bars show the backdrop mirrored about the frame's edges;
// nothing else reaches into them.
TEST_F(SdlDrawing, TheBarsShowTheBackdropMirroredNotBlack) {
  addBackdrop();
  struct Shape {
    int w, h;
    int edge;  // the frame's left (wide) or top (tall) edge, in output pixels
    bool wide;
  };
  for (Shape shape : {Shape{2532, 1170, 388, true}, Shape{1280, 1024, 85, false}}) {
    std::string path = world.dir.file("bars.png");
    ASSERT_EQ(sdl::screenshot(*world, path, shape.w, shape.h), "");
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    int across = 40;  // clear of the belt and the arrow
    auto at = [&](int along) {
      return shape.wide ? pixelAt(s, along, across) : pixelAt(s, across, along);
    };
    for (int d : {5, 30, 60}) {
      EXPECT_FALSE(dark(at(shape.edge - d))) << shape.w << "x" << shape.h << " bar, " << d;
      EXPECT_TRUE(near(at(shape.edge - d), at(shape.edge + d)))
          << shape.w << "x" << shape.h << ": a mirror image, " << d << " px from the edge";
    }
    SDL_FreeSurface(s);
  }
}

// A popup's shade dims the bars too, not only the frame: the bar beside the frame is as dark as
// the frame just inside it.
TEST_F(SdlDrawing, AShadeMarkedExtendDimsTheBarsToo) {
  addBackdrop();
  addShade();
  std::string path = world.dir.file("shade.png");
  ASSERT_EQ(sdl::screenshot(*world, path, 2532, 1170), "");
  SDL_Surface* s = IMG_Load(path.c_str());
  ASSERT_NE(s, nullptr);
  const int edge = 388, across = 40;
  for (int d : {5, 30, 60})
    EXPECT_TRUE(near(pixelAt(s, edge - d, across), pixelAt(s, edge + d, across)))
        << "the bar " << d << " px from the frame is not shaded like the frame";
  SDL_FreeSurface(s);
}

// A shade is one flat colour: it is drawn as a plain fill over the output, and dims the frame
// and the bars alike by its own darkness (0.6 black), not a picture 3 x the screen, which was
// the largest of all and held the first frame back.
TEST_F(SdlDrawing, AShadeIsAPlainFillThatDimsEveryPixelAlike) {
  addBackdrop();
  std::string bare = world.dir.file("bare.png"), shaded = world.dir.file("shaded.png");
  ASSERT_EQ(sdl::screenshot(*world, bare, 2532, 1170), "");
  addShade();
  ASSERT_EQ(sdl::screenshot(*world, shaded, 2532, 1170), "");
  SDL_Surface* a = IMG_Load(bare.c_str());
  SDL_Surface* b = IMG_Load(shaded.c_str());
  ASSERT_TRUE(a && b);
  for (auto [x, y] : {std::pair{40, 40}, {300, 1100}, {1266, 585}, {2500, 20}}) {
    Pixel p = pixelAt(a, x, y), q = pixelAt(b, x, y);
    EXPECT_NEAR(q.r, p.r * 0.4, 2) << x << "," << y;
    EXPECT_NEAR(q.g, p.g * 0.4, 2) << x << "," << y;
    EXPECT_NEAR(q.b, p.b * 0.4, 2) << x << "," << y;
  }
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  {
    sdl::Renderer renderer(r, world->resources(), world->log());
    DrawList list;
    list.build(*world);
    std::vector<sdl::DrawCall> calls;
    renderer.resolve(list, 2532, 1170, calls);
    ASSERT_FALSE(calls.empty());
    const sdl::DrawCall& top = calls.back();  // the shade, over everything
    EXPECT_EQ(top.texture, nullptr) << "no raster for one flat colour";
    EXPECT_LE(top.dest.x, 0);
    EXPECT_LE(top.dest.y, 0);
    EXPECT_GE(top.dest.x + top.dest.w, 2532);
    EXPECT_GE(top.dest.y + top.dest.h, 1170);
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}

// Only what reaches the output is drawn: the backdrop's mirror images lying wholly past its
// edges (all eight on an output of the frame's own shape) cost nothing.
TEST_F(SdlDrawing, ThePicturesWhollyOffTheOutputAreNotDrawn) {
  addBackdrop();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(r, nullptr);
  struct Shape {
    int w, h;
    size_t backdrops;  // the original and the copies in the bars
  };
  {
    sdl::Renderer renderer(r, world->resources(), world->log());
    DrawList list;
    list.build(*world);
    std::vector<sdl::DrawCall> calls;
    for (Shape shape : {Shape{1500, 1000, 1}, Shape{3000, 1000, 3}, Shape{1280, 1024, 3}}) {
      renderer.resolve(list, shape.w, shape.h, calls);
      EXPECT_EQ(calls.size(), shape.backdrops + 3) << shape.w << "x" << shape.h;
    }
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}

// A slow machine's frames count in full: cut at 0.1 s, they made the clock and the loading
// bar run slow below 10 frames a second. Only a stall is cut short.
TEST(WindowFrames, CountTheRealTimeUpToAQuarterSecond) {
  EXPECT_FLOAT_EQ(sdl::frameSeconds(10.0 + 1.0 / 60, 10.0), 1.0f / 60);
  EXPECT_FLOAT_EQ(sdl::frameSeconds(10.2, 10.0), 0.2f);  // 5 frames a second
  EXPECT_FLOAT_EQ(sdl::frameSeconds(15.0, 10.0), 0.25f);
  EXPECT_FLOAT_EQ(sdl::frameSeconds(10.0, 10.5), 0.0f);  // a clock that went back
}

TEST_F(SdlDrawing, AnUnwritablePathIsAnError) {
  EXPECT_NE(sdl::screenshot(*world, world.dir.file("no/such/folder/shot.png")), "");
}

TEST_F(SdlDrawing, DrawCallsLieInsideTheLetterboxOfAWideOutput) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(r, nullptr);
  {
    sdl::Renderer renderer(r, world->resources(), world->log());
    DrawList list;
    list.build(*world);
    std::vector<sdl::DrawCall> calls;
    renderer.resolve(list, 3000, 1000, calls);  // bars of 750 px left and right
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_NEAR(calls[1].dest.x + calls[1].dest.w / 2, 750 + 375, 0.01f);
    EXPECT_NEAR(calls[1].dest.y + calls[1].dest.h / 2, 250, 0.01f);
    // Half size: the arrow, 0.8 units wide at 1000 / 6 pixels a unit, is drawn at half that.
    renderer.resolve(list, 750, 500, calls);
    EXPECT_NEAR(calls[1].dest.w, 0.8f * 1000 / 6 / 2, 0.01f);
    EXPECT_NEAR(calls[1].dest.x + calls[1].dest.w / 2, 187.5f, 0.01f);
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}

// The picture cache over a software renderer: rasters by drawn size, frame by frame.
class PictureCache : public SdlDrawing {
 protected:
  void SetUp() override {
    SdlDrawing::SetUp();
    surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    cache.emplace(renderer, world->resources(), world->log());
  }
  void TearDown() override {
    cache.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // One frame drawing image at w x h; returns the raster's size.
  sdl::RasterSize frame(const char* image, float w, float h) {
    cache->beginFrame(1500, 1000);
    cache->want(image, w, h);
    cache->rasteriseWanted();
    SDL_Texture* t = cache->get(image, w, h);
    sdl::RasterSize size;
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &size.w, &size.h);
    return size;
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::optional<sdl::TextureCache> cache;
};

using Size = sdl::RasterSize;

TEST_F(PictureCache, RasterisesAtTheDrawnSizeAndReusesItForALittleLess) {
  EXPECT_EQ(frame("UI/Arrow", 80, 110), (Size{80, 112}));
  EXPECT_EQ(frame("UI/Arrow", 78, 105), (Size{80, 112}));
  EXPECT_EQ(cache->rasterCount(), 1u);
  EXPECT_EQ(frame("Nowhere/Nothing", 50, 50), (Size{0, 0}));
}

TEST_F(PictureCache, AGrowingPictureGetsRoomToGrowThenItsExactSizeOnceItHoldsStill) {
  EXPECT_EQ(frame("UI/Popup", 80, 56), (Size{80, 56}));
  // Growing on screen: half as large again, so the next frames reuse it.
  EXPECT_EQ(frame("UI/Popup", 160, 112), (Size{240, 168}));
  EXPECT_EQ(frame("UI/Popup", 200, 140), (Size{240, 168}));
  EXPECT_EQ(cache->rasterCount(), 1u);  // the small one is gone
  Size held;
  for (int i = 0; i < 30; ++i) held = frame("UI/Popup", 200, 140);
  EXPECT_EQ(held, (Size{200, 144}));
  frame("UI/Popup", 200, 140);
  EXPECT_EQ(cache->rasterCount(), 1u);
}

TEST_F(PictureCache, ANewOutputSizeOrANewSceneDropsRasters) {
  frame("UI/Arrow", 80, 110);
  cache->beginFrame(1500, 1000);
  cache->want("UI/Arrow", 80, 110);
  cache->want("Belt/Block", 60, 60);
  cache->rasteriseWanted();
  EXPECT_EQ(cache->rasterCount(), 2u);
  cache->get("Belt/Block", 60, 60);
  cache->trim();  // only what this frame drew stays
  EXPECT_EQ(cache->rasterCount(), 1u);
  cache->beginFrame(750, 500);  // the window was resized: everything is made again sharp
  EXPECT_EQ(cache->rasterCount(), 0u);
}

// A shade is one colour all over: it is drawn as a plain rectangle in that colour times its
// tint and never rasterised (it used to be a raster three times the screen's size).
TEST_F(PictureCache, APictureOfOneColourIsDrawnAsAPlainRectangle) {
  auto dark = cache->flatColour("UI/Dark");
  ASSERT_TRUE(dark);
  EXPECT_EQ((std::vector<int>{dark->r, dark->g, dark->b, dark->a}),
            (std::vector<int>{0, 0, 0, 153}));
  EXPECT_FALSE(cache->flatColour("Coins/Coin"));            // small, but drawn
  EXPECT_FALSE(cache->flatColour("Backgrounds/MainMenu"));  // too large to look at
  EXPECT_FALSE(cache->flatColour("Nowhere/Nothing"));

  Object& popup = world->create("PopupCanvas");
  popup.canvas = Canvas{5};
  Object& shade = world->create("Shade");
  shade.setParent(&popup, false);
  shade.rect = UiRect{{1500, 1000}, false};
  shade.sprite = Sprite{"UI/Dark", {1, 1, 1, 0.5f}, 0, {}};
  shade.sprite->extend = true;
  sdl::Renderer drawer(renderer, world->resources(), world->log());
  DrawList list;
  list.build(*world);
  std::vector<sdl::DrawCall> calls;
  drawer.resolve(list, 2532, 1170, calls);
  ASSERT_FALSE(calls.empty());
  const sdl::DrawCall& last = calls.back();
  EXPECT_EQ(last.texture, nullptr);
  EXPECT_EQ(last.colour.a, 77);  // 153 at half the tint
  EXPECT_FALSE(last.clipped);
  EXPECT_EQ(drawer.textures().rasterCount(), 2u);  // the belt and the arrow only
}

// A large picture is rasterised in bands on several threads; put together they must be the
// picture rasterised whole, with no seams.
TEST_F(SdlDrawing, ABandedRasterIsThePictureRasterisedWhole) {
  std::string file = *world->resources().imageFile("Backgrounds/MainMenu");
  std::ifstream in(file);
  std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Vec2 natural = *Resources::readImageSize(file);
  sdl::RasterSize size{600, 400};
  auto rasterise = [&](sdl::RasterBand band) {
    std::string text = sdl::svgSizedTo(svg, natural, size, band);
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, size.w, band.rows);
    SDL_RWclose(rw);
    return s;
  };
  SDL_Surface* whole = rasterise({0, size.h});
  ASSERT_NE(whole, nullptr);
  int worst = 0;
  for (sdl::RasterBand band : sdl::rasterBands(size, 8)) {
    SDL_Surface* part = rasterise(band);
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->h, band.rows);
    for (int y = 0; y < band.rows; ++y)
      for (int x = 0; x < size.w; x += 3) {
        Pixel a = pixelAt(whole, x, band.y + y), b = pixelAt(part, x, y);
        worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                          std::abs(a.a - b.a)});
      }
    SDL_FreeSurface(part);
  }
  SDL_FreeSurface(whole);
  EXPECT_LE(worst, 8);
}

// A gradient runs over its whole shape: the main menu's sky fades down from the top, with no
// hairline of its first colour along the top edge (a bare 1 as the gradient's end is one pixel
// to the rasteriser).
TEST_F(SdlDrawing, AGradientRunsOverItsWholeShapeWithNoHairlineAtTheTop) {
  std::string file = *world->resources().imageFile("Backgrounds/MainMenu");
  SDL_Surface* sky = IMG_Load(file.c_str());
  ASSERT_NE(sky, nullptr);
  Pixel top = pixelAt(sky, sky->w / 2, 0), below = pixelAt(sky, sky->w / 2, 6);
  int step =
      std::max({std::abs(top.r - below.r), std::abs(top.g - below.g), std::abs(top.b - below.b)});
  SDL_FreeSurface(sky);
  EXPECT_LE(step, 8) << "the sky's top row differs from the row 6 pixels below by " << step;
}

}  // namespace
}  // namespace cake
