// Drawing again only where the picture changed: the box a frame damages, and a picture drawn
// that way matching one drawn whole.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Registry.h"
#include "platform/sdl/Damage.h"
#include "platform/sdl/Renderer.h"
#include "tests/support/TestWorld.h"

namespace cake {
namespace {

// Sets only the two fields these cases vary. Two calls with equal print and bounds stand for the
// same drawing, so a case changes a call by giving it a new print.
sdl::DrawCall call(uint64_t print, SDL_Rect bounds) {
  sdl::DrawCall c;
  c.print = print;
  c.bounds = bounds;
  return c;
}

// SDL_Rect is a plain C struct with no equality of its own, so the four fields are compared. An
// empty {} matches only 0,0,0,0, which is how "no damage" is written here.
bool same(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// One change between two frames on a 200 x 200 output, and the single box that must cover it.
struct DamageCase {
  const char* what;
  std::vector<sdl::DrawCall> before, after;
  SDL_Rect box;
};

TEST(Damage, IsTheBoxWhereTheCallsDiffer) {
  const SDL_Rect a{0, 0, 10, 10}, b{50, 50, 10, 10}, c{100, 0, 20, 20};
  // The box joins the old and new places of what differs. In "one moved", b spans 50 to 60 both
  // ways and c spans x 100 to 120, y 0 to 20, which gives x 50 to 120, y 0 to 60. An inserted call
  // does not make the calls after it count as changed. In the last case the joined box starts at x
  // -5 and ends at y 220, and is clipped to 0 and 200.
  const std::vector<DamageCase> cases = {
      {"nothing changed", {call(1, a), call(2, b)}, {call(1, a), call(2, b)}, {}},
      {"one moved", {call(1, a), call(2, b)}, {call(1, a), call(3, c)}, {50, 0, 70, 60}},
      {"two apart changed",
       {call(1, a), call(2, b), call(3, c)},
       {call(4, a), call(2, b), call(5, c)},
       {0, 0, 120, 20}},
      {"one came in the middle",
       {call(1, a), call(3, c)},
       {call(1, a), call(2, b), call(3, c)},
       {50, 50, 10, 10}},
      {"the last went", {call(1, a), call(2, b)}, {call(1, a)}, {50, 50, 10, 10}},
      {"all new", {call(1, a)}, {call(2, b), call(3, c)}, {0, 0, 120, 60}},
      {"reaching off the output", {call(1, a)}, {call(2, {-5, 190, 30, 30})}, {0, 0, 25, 200}},
  };
  for (const DamageCase& k : cases) {
    // A new Damage for each case, because it remembers the calls of its last update. With nothing
    // remembered the first update gives the whole output, and only the second one compares.
    sdl::Damage damage;
    ASSERT_TRUE(same(damage.update(k.before, 200, 200), {0, 0, 200, 200})) << k.what;
    SDL_Rect box = damage.update(k.after, 200, 200);
    EXPECT_TRUE(same(box, k.box)) << k.what << ": " << box.x << "," << box.y << " " << box.w << "x"
                                  << box.h;
  }
}

TEST(Damage, IsTheWholeOutputAfterANewSizeOrWhenForgotten) {
  sdl::Damage damage;
  std::vector<sdl::DrawCall> calls{call(1, {0, 0, 10, 10})};
  // The result is dropped here: this update only gives the next one something to compare with. The
  // calls stay the same throughout, so the size or forget() alone must bring the whole output
  // back.
  damage.update(calls, 200, 100);
  EXPECT_TRUE(same(damage.update(calls, 300, 100), {0, 0, 300, 100}));
  EXPECT_TRUE(same(damage.update(calls, 300, 100), {}));
  damage.forget();
  EXPECT_TRUE(same(damage.update(calls, 300, 100), {0, 0, 300, 100}));
}

// A software renderer keeps its pixels, as a browser's canvas that preserves its buffer: a
// picture drawn again only where it changed must be the picture drawn whole.
class PartialDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    Object& backdrop = world->create("Background");
    // Order -100 puts the backdrop under the arrow's 1, so wherever the arrow leaves, the backdrop
    // has to be drawn again.
    backdrop.sprite = Sprite{"Backgrounds/CakeMaking", {}, -100, {}};
    backdrop.sprite->extend = true;
    arrow = &world->create("Arrow");
    arrow->sprite = Sprite{"UI/Arrow", {}, 1, {}};
    Object& canvas = world->create("Canvas");
    canvas.canvas = Canvas{0};
    label = &world->create("Label");
    label->setParent(&canvas, false);
    label->rect = UiRect{{400, 100}, false};
    label->setLocalPosition({0, -400, 0});
    label->text = Text{"12", 60, {1, 1, 1, 1}, TextAlign::Center};
  }
  // The world drawn on a surface of w x h, by a renderer that draws what changed (kept) or
  // all of it.
  struct Output {
    Output(test::TestWorld& world, int w, int h, bool keeps)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          sdlRenderer(SDL_CreateSoftwareRenderer(surface)),
          renderer(sdlRenderer, world->resources(), world->log()) {
      renderer.setKeepsPixels(keeps);
    }
    ~Output() {
      SDL_DestroyRenderer(sdlRenderer);
      SDL_FreeSurface(surface);
    }
    void draw(World& world) {
      list.build(world);
      renderer.draw(list);
      // SDL may queue drawing commands until the picture is presented, so the surface is complete
      // for comparing only after this call.
      SDL_RenderPresent(sdlRenderer);
    }
    // Members are initialised in the order declared here: the SDL renderer needs the surface, and
    // the game's renderer needs the SDL renderer. Keep this order.
    SDL_Surface* surface;
    SDL_Renderer* sdlRenderer;
    sdl::Renderer renderer;
    DrawList list;
  };
  // Counts the pixels that differ. Both surfaces must have the same size and 32-bit pixels, as
  // only a's width and height are read.
  static int differingPixels(SDL_Surface* a, SDL_Surface* b) {
    int n = 0;
    for (int y = 0; y < a->h; ++y) {
      // The pitch is a row's length in bytes and may include padding, so rows are found by bytes
      // and only then read as pixels.
      const auto* ra =
          reinterpret_cast<const Uint32*>(static_cast<Uint8*>(a->pixels) + y * a->pitch);
      const auto* rb =
          reinterpret_cast<const Uint32*>(static_cast<Uint8*>(b->pixels) + y * b->pitch);
      for (int x = 0; x < a->w; ++x) n += ra[x] != rb[x];
    }
    return n;
  }
  // The world is built from the registry, so the registry must be declared first.
  Registry registry;
  test::TestWorld world{registry, std::string(CAKE_SOURCE_DIR) + "/content"};
  Object* arrow = nullptr;
  Object* label = nullptr;
};

// At 1266 x 585 the frame's scale is 0.585, so it is 877.5 px wide and leaves a bar of 194.25 px
// on each side.
TEST_F(PartialDrawing, MatchesThePictureDrawnWhole) {
  // A wide phone: bars beside the frame, where only the backdrop goes.
  Output partial(world, 1266, 585, true), whole(world, 1266, 585, false);
  // Puts the starting picture on the kept surface, so that even the first step is a partial
  // redraw. The whole output needs no such start.
  partial.draw(*world);
  struct Step {
    const char* what;
    void (*change)(Object& arrow, Object& label);
  };
  const Step steps[] = {
      {"the arrow moved",
       [](Object& a, Object&) {
         a.setLocalPosition({-2.25f, 1.5f, 0});
       }},
      {"the arrow turned", [](Object& a, Object&) { a.setLocalRotation(30); }},
      {"the label changed", [](Object&, Object& l) { l.text->text = "7"; }},
      {"the arrow went", [](Object& a, Object&) { a.sprite.reset(); }},
  };
  // The steps build on one another and the partial surface is never cleared, so a trace left by
  // one step would still show in the later ones.
  for (const Step& s : steps) {
    s.change(*arrow, *label);
    partial.draw(*world);
    whole.draw(*world);
    EXPECT_EQ(differingPixels(partial.surface, whole.surface), 0) << s.what;
  }
}

}  // namespace
}  // namespace cake
