// Prints, for every scene, the cost of one frame of game logic (headless: median and 99th
// percentile over many frames) and the time a scene change takes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameClasses.h"
#include "platform/Registry.h"
#include "platform/SceneLoader.h"
#include "platform/TempFolder.h"
#include "platform/World.h"

using namespace cake;
using Clock = std::chrono::steady_clock;

namespace {
// Converts to a floating-point count, so fractions of a microsecond survive.
double micros(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

// Sorts its own copy and takes the nearest rank. For 1200 frames and 0.99 the index is 0.99 * 1199
// + 0.5, cut to 1187. The empty case returns first because size() - 1 would wrap around.
double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}
}  // namespace

int main(int argc, char** argv) {
  std::string content = argc > 1 ? argv[1] : CAKE_BUILD_CONTENT_DIR;
  int frames = argc > 2 ? std::atoi(argv[2]) : 1200;
  Registry registry;
  registerGameClasses(registry);
  TempFolder store("cakeshop-figures-");  // outlives the world, which holds the store open
  // Without a temporary folder the store falls back to an in-memory database.
  WorldDef def{content, store.ok() ? store.file("progress.db") : ":memory:", 1, false};
  World world(registry, def);
  installGameServices(world);
  world.prefs().setInt("Privacy", 1);
  std::printf("%-16s %12s %12s %14s\n", "scene", "frame p50 us", "frame p99 us", "load median ms");
  const char* order[] = {"MainMenu",     "SelectionScene", "CustomerOrder", "CakeMaking",
                         "ToppingScene", "PackingScene",   "ServingScene"};
  for (const char* scene : order) {
    std::vector<double> loads;
    bool ok = true;
    for (int i = 0; i < 15 && ok; ++i) {
      auto t0 = Clock::now();
      // An empty answer means the scene loaded; the first failure ends the loop.
      ok = world.loadSceneNow(scene).empty();
      loads.push_back(micros(Clock::now() - t0) / 1000.0);
      // Runs one frame between loads, outside the timed span.
      world.frame(1.0f / 60);
    }
    if (!ok) {
      std::printf("%-16s %12s\n", scene, "(no scene)");
      continue;
    }
    std::vector<double> times;
    times.reserve(size_t(frames));
    // Measures in the scene left by the last load, at a fixed step, so 1200 frames are 20 seconds
    // of game time.
    for (int i = 0; i < frames; ++i) {
      auto t0 = Clock::now();
      world.frame(1.0f / 60);
      times.push_back(micros(Clock::now() - t0));
    }
    std::printf("%-16s %12.1f %12.1f %14.3f\n", scene, percentile(times, 0.5),
                percentile(times, 0.99), percentile(loads, 0.5));
  }
  return 0;
}
