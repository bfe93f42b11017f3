// The windowed game on the desktop: the frame loop, with sleeps between frames, until the
// player quits.
#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/Driver.h"
#include "platform/World.h"
#include "platform/sdl/FrameLoop.h"
#include "platform/sdl/Frontend.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/StartClock.h"
#include "platform/sdl/Window.h"

namespace cake::sdl {

namespace {

// Starts the clock before main runs, for the first-frame figure.
[[maybe_unused]] const double kClockStarted = msSinceStart();

// Driver lines played one per frame in the window (CAKE_WINDOW_SCRIPT): a scripted session
// for measuring the windowed game. A "quit" line ends the game; after the last line the game
// plays on by itself.
class Script {
 public:
  explicit Script(World& world) : driver_(world, 1.0f / 60, screenshot) {
    if (const char* path = std::getenv("CAKE_WINDOW_SCRIPT"); path && *path) file_.emplace(path);
  }
  bool active() const { return file_.has_value(); }
  // Plays the next line; false once the script is over.
  bool next(World& world) {
    std::string line;
    while (std::getline(*file_, line)) {
      if (line.empty()) continue;
      auto answer = driver_.handle(line);
      if (!answer.value("ok", false))
        std::fprintf(stderr, "cake: script: %s\n", answer.dump().c_str());
      if (driver_.finished()) world.app().quit();
      return !driver_.finished();
    }
    return false;
  }

 private:
  Driver driver_;
  std::optional<std::ifstream> file_;
};

double seconds() {
  return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

void installAudio(World& world) {
  auto audio = SdlAudio::open(world.resources(), world.log());
  if (!audio) return;
  // The menu's music may have asked to play before there was sound.
  if (!world.audio().music().empty()) audio->playMusic(world.audio().music(), 1);
  world.audio().setBackend(std::move(audio));
}

// Sleeps until the loop wants its next frame: never before the frame cap, and past it only
// until an event comes or the loop's deadline passes.
void waitForNextFrame(const FrameLoop& loop) {
  double cap = loop.nextFrameAt() - seconds();
  if (cap > 0) SDL_Delay(static_cast<Uint32>(std::ceil(cap * 1000)));
  double left = loop.wakeAt() - seconds();
  if (!(left > 0)) return;
  int ms = left > 3600 ? -1 : static_cast<int>(std::ceil(left * 1000));
  if (ms < 0)
    SDL_WaitEvent(nullptr);
  else
    SDL_WaitEventTimeout(nullptr, ms);
}

int play(World& world, Window& window, Renderer& renderer) {
  FrameLoop loop(world, window, renderer);
  Script script(world);
  if (script.active()) loop.setWorldStep([&](float) { return script.next(world); });
  bool exitAfterFirst = envFlag("CAKE_EXIT_AFTER_FIRST_FRAME");
  for (bool first = true; loop.frame(seconds()); first = false) {
    if (first && exitAfterFirst) {
      std::fprintf(stderr, "cake: first frame presented after %.1f ms (%s renderer)\n",
                   msSinceStart(), window.rendererName());
      break;
    }
    // Opening the sound device can take a while: the menu shows first.
    if (first) installAudio(world);
    waitForNextFrame(loop);
  }
  return 0;
}

}  // namespace

int runWindowed(WindowedGame game, const WindowOptions& options) {
  World& world = *game.world;
#ifdef __GLIBC__
  // Pictures are large blocks that come and go with scenes: always map them from the system so
  // they go back to it when freed, instead of staying in the heap's free lists.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  // The menu's first frame runs, and its pictures are rasterised, while SDL opens the window.
  world.frame(1.0f / 60);
  std::unique_ptr<Window> window;  // outlives the renderer's textures
  DrawList list;
  list.build(world);
  Renderer renderer(nullptr, world.resources(), world.log(), {options.rasterFolder});
  std::thread prefetch([&] { renderer.prefetch(list, options.width, options.height); });
  Events::setHints();
  bool up = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  std::string error =
      up ? unseenVideoDriver() : std::string("cannot start the window: ") + SDL_GetError();
  up = up && error.empty();
  if (up) window = Window::open(options, error);
  prefetch.join();
  int status = 1;
  if (window) {
    renderer.attach(window->renderer());
    status = play(world, *window, renderer);
    world.audio().setBackend(nullptr);  // sound ends before SDL does
  } else {
    std::fprintf(stderr, "cakeshop: %s\n", error.c_str());
  }
  if (envFlag("CAKE_REPORT_MEMORY"))
    std::fprintf(stderr, "cake: peak memory %s\n", peakMemoryLine().c_str());
  SDL_Quit();
  return status;
}

bool contentComesLater() {
  // Every file is on disk from the start.
  return false;
}

}  // namespace cake::sdl
