// The windowed game: events, one world frame, drawing and presenting, until the player quits.
#include <algorithm>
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
#include "platform/sdl/Events.h"
#include "platform/sdl/Frontend.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/StartClock.h"
#include "platform/sdl/Window.h"

namespace cake::sdl {

namespace {

// Starts the clock before main runs, for the first-frame figure.
[[maybe_unused]] const double kClockStarted = msSinceStart();

constexpr double kFrameCapSeconds = 1.0 / 60;

// Driver lines played one per frame in the window (CAKE_WINDOW_SCRIPT): a scripted session
// for measuring the windowed game.
class Script {
 public:
  explicit Script(World& world) : driver_(world, 1.0f / 60, screenshot) {
    if (const char* path = std::getenv("CAKE_WINDOW_SCRIPT"); path && *path) file_.emplace(path);
  }
  bool active() const { return file_.has_value(); }
  // Plays the next line; false once the script is over.
  bool next() {
    std::string line;
    while (std::getline(*file_, line)) {
      if (line.empty()) continue;
      auto answer = driver_.handle(line);
      if (!answer.value("ok", false))
        std::fprintf(stderr, "cake: script: %s\n", answer.dump().c_str());
      return !driver_.finished();
    }
    return false;
  }

 private:
  Driver driver_;
  std::optional<std::ifstream> file_;
};

// Acts on the addresses the game opened since the last frame.
void openNewUrls(World& world, size_t& opened) {
  const auto& urls = world.app().openedUrls();
  for (; opened < urls.size(); ++opened) SDL_OpenURL(urls[opened].c_str());
}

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

// Draws the world's frame and shows it; the scene before lets go of its pictures once the
// new one is on screen.
void present(World& world, Window& window, Renderer& renderer, DrawList& list, std::string& shown) {
  list.build(world);
  renderer.draw(list);
  SDL_RenderPresent(window.renderer());
  if (world.activeScene() != shown) {
    shown = world.activeScene();
    renderer.trim();
  }
}

// Without vsync, the frame rate is held at 60.
void holdFrameRate(const Window& window, double frameStart) {
  if (window.vsync()) return;
  double left = kFrameCapSeconds - (seconds() - frameStart);
  if (left > 0) SDL_Delay(static_cast<Uint32>(left * 1000));
}

int play(World& world, Window& window, Renderer& renderer, DrawList& list) {
  Events events;
  Script script(world);
  bool exitAfterFirst = envFlag("CAKE_EXIT_AFTER_FIRST_FRAME");
  size_t opened = world.app().openedUrls().size();
  double last = seconds();
  std::string shown = world.activeScene();
  for (bool first = true; !events.closed() && !world.app().quitRequested(); first = false) {
    double start = seconds();
    SDL_Event e;
    // In the background the game stands still: wait for events instead of spinning.
    if (events.backgrounded() && SDL_WaitEventTimeout(&e, 100)) events.handle(e, world, window);
    while (SDL_PollEvent(&e)) events.handle(e, world, window);
    float dt = frameSeconds(start, last);
    last = start;
    if (first) {
      // The first frame ran while the window opened.
    } else if (script.active() && !events.backgrounded()) {
      if (!script.next()) break;
    } else {
      world.frame(dt);
    }
    openNewUrls(world, opened);
    if (events.takeDeviceReset()) renderer.clear();
    if (events.backgrounded()) continue;
    present(world, window, renderer, list, shown);
    if (first && exitAfterFirst) {
      std::fprintf(stderr, "cake: first frame presented after %.1f ms (%s renderer)\n",
                   msSinceStart(), window.rendererName());
      break;
    }
    // Opening the sound device can take a while: the menu shows first.
    if (first) installAudio(world);
    holdFrameRate(window, start);
  }
  return 0;
}

}  // namespace

float frameSeconds(double now, double last) {
  return static_cast<float>(std::clamp(now - last, 0.0, double(kMaxFrameSeconds)));
}

int runWindowed(World& world, const WindowOptions& options) {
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
  Renderer renderer(nullptr, world.resources(), world.log());
  std::thread prefetch([&] { renderer.prefetch(list, options.width, options.height); });
  Events::setHints();
  bool up = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  std::string error = up ? "" : std::string("cannot start the window: ") + SDL_GetError();
  if (up) window = Window::open(options, error);
  prefetch.join();
  int status = 1;
  if (window) {
    renderer.attach(window->renderer());
    status = play(world, *window, renderer, list);
    world.audio().setBackend(nullptr);  // sound ends before SDL does
  } else {
    std::fprintf(stderr, "cakeshop: %s\n", error.c_str());
  }
  if (envFlag("CAKE_REPORT_MEMORY"))
    std::fprintf(stderr, "cake: peak memory %s\n", peakMemoryLine().c_str());
  SDL_Quit();
  return status;
}

}  // namespace cake::sdl
