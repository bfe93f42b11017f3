// The cost of drawing one frame of a busy scene in a window, against bare SDL2 drawing the
// same textures at the same places (the floor). Prints "key value" lines for
// tools/bench_window.sh. Needs a display (run under Xvfb).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameClasses.h"
#include "platform/DrawList.h"
#include "platform/Registry.h"
#include "platform/SceneLoader.h"
#include "platform/TempFolder.h"
#include "platform/World.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/Window.h"

using namespace cake;

namespace {

// Both counts must stay at 1 or more: the timing divides by frames, and the median needs a round.
struct Args {
  std::string content = CAKE_BENCH_CONTENT_DIR;
  std::string scene;
  int frames = 200, rounds = 5;
  bool asLoaded = false;
};

Args parse(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    std::string s = argv[i];
    // A flag that ends the line gets an empty value: atoi reads that as 0, and max turns it into 1
    // for --frames and --rounds.
    auto next = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
    if (s == "--content")
      a.content = next();
    else if (s == "--scene")
      a.scene = next();
    else if (s == "--frames")
      a.frames = std::max(1, std::atoi(next().c_str()));
    else if (s == "--rounds")
      a.rounds = std::max(1, std::atoi(next().c_str()));
    else if (s == "--as-loaded")
      a.asLoaded = true;
  }
  return a;
}

double seconds() {
  return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

// Loads the scene and plays 120 frames of 1/60 s, two seconds, so that opening motions can end
// before the items are counted. With showAll, hidden objects are then switched on as well, for the
// fullest picture. Zero means that the scene failed to load or has nothing to draw.
size_t itemsAfterSettling(World& world, const std::string& scene, bool showAll) {
  if (!world.loadSceneNow(scene).empty()) return 0;
  for (int i = 0; i < 120; ++i) world.frame(1.0f / 60);
  if (showAll)
    for (Object* o : world.objects()) o->setActive(true);
  DrawList list;
  list.build(world);
  return list.items().size();
}

// The topping scene when there is one, else the scene with the most to draw.
std::string busiestScene(World& world) {
  auto names = world.loader().sceneNames();
  if (std::find(names.begin(), names.end(), "ToppingScene") != names.end()) return "ToppingScene";
  std::string best;
  size_t most = 0;
  // With >= a tie goes to the later scene, and a first count of 0 still picks one, so the result
  // is empty only when there are no scenes.
  for (const std::string& n : names)
    if (size_t k = itemsAfterSettling(world, n, true); k >= most) {
      most = k;
      best = n;
    }
  return best;
}

// Bare SDL2: the resolved calls, drawn with nothing of ours in between.
void drawFloor(SDL_Renderer* r, const std::vector<sdl::DrawCall>& calls) {
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  for (const sdl::DrawCall& c : calls) {
    if (!c.texture) {
      SDL_SetRenderDrawColor(r, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
      SDL_RenderFillRectF(r, &c.dest);
      continue;
    }
    // Colour and alpha stay set on a texture, and several calls may share one, so both are set
    // before every copy.
    SDL_SetTextureColorMod(c.texture, c.colour.r, c.colour.g, c.colour.b);
    SDL_SetTextureAlphaMod(c.texture, c.colour.a);
    SDL_RenderCopyExF(r, c.texture, nullptr, &c.dest, c.angle, &c.centre, c.flip);
  }
  SDL_RenderPresent(r);
}

// Returns the mean time of one frame in milliseconds. The event pump is inside the timed loop, so
// it adds the same step to each of the measurements.
template <class F>
double msPerFrame(int frames, F&& frame) {
  double t0 = seconds();
  for (int i = 0; i < frames; ++i) {
    SDL_PumpEvents();
    frame();
  }
  return (seconds() - t0) * 1000 / frames;
}

// Sorts its own copy. Of an even number of rounds it takes the upper middle: four values give
// index 2.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  Args args = parse(argc, argv);
  Registry registry;
  registerGameClasses(registry);
  TempFolder store("cake-window-bench-");  // outlives the world, which holds the store open
  World world(registry, WorldDef{args.content,
                                 store.ok() ? store.file("progress.db") : ":memory:", 1, false});
  installGameServices(world);
  std::string scene = args.scene.empty() ? busiestScene(world) : args.scene;
  // Loads the scene again even after busiestScene, which may have left another one loaded.
  if (scene.empty() || itemsAfterSettling(world, scene, !args.asLoaded) == 0) {
    std::fprintf(stderr, "cake_window_bench: no scene to draw in %s\n", args.content.c_str());
    return 1;
  }

  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // measure drawing, not the display's refresh
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "cake_window_bench: %s\n", SDL_GetError());
    return 1;
  }
  {
    // The scope ends before SDL_Quit, so the renderer and then the window are destroyed while SDL
    // still runs.
    std::string error;
    auto window = sdl::Window::open(sdl::WindowOptions{}, error);
    if (!window) {
      std::fprintf(stderr, "cake_window_bench: %s\n", error.c_str());
      SDL_Quit();
      return 1;
    }
    SDL_Renderer* r = window->renderer();
    sdl::Renderer renderer(r, world.resources(), world.log());
    DrawList list;
    // The world is not stepped here, so each frame draws the same still scene.
    auto game = [&] {
      list.build(world);
      renderer.draw(list);
      SDL_RenderPresent(r);
    };
    msPerFrame(30, game);  // every picture rasterised, every label rendered
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    std::vector<sdl::DrawCall> calls;
    // Resolved once, after the warm-up, so the floor draws ready calls and pays nothing for
    // building them.
    renderer.resolve(list, w, h, calls);
    auto floor = [&] { drawFloor(r, calls); };
    std::vector<sdl::DrawCall> scratch;
    auto prepare = [&] {
      list.build(world);
      renderer.resolve(list, w, h, scratch);
    };
    std::vector<double> ours, bare, prep;
    // The three take turns in each round, so a slow spell of the machine is less likely to hit
    // just one.
    for (int round = 0; round < args.rounds; ++round) {
      ours.push_back(msPerFrame(args.frames, game));
      bare.push_back(msPerFrame(args.frames, floor));
      prep.push_back(msPerFrame(args.frames, prepare));
    }
    std::printf("scene %s%s\n", scene.c_str(), args.asLoaded ? "" : " (everything shown)");
    std::printf("renderer %s %dx%d\n", window->rendererName(), w, h);
    std::printf("draw_items %zu\n", list.items().size());
    std::printf("draw_calls %zu\n", calls.size());
    std::printf("draw_game_ms %.3f\n", median(ours));
    std::printf("draw_floor_ms %.3f\n", median(bare));
    std::printf("draw_prepare_ms %.3f\n", median(prep));
    std::printf("rasters %zu\n", renderer.textures().rasterCount());
  }
  SDL_Quit();
  return 0;
}
