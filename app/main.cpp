// cakeshop: plays in a window; --drive is the headless automation driver; --check-content
// validates the content folder and exits; --verbose also prints the information log lines.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/CatalogueCheck.h"
#include "app/GameClasses.h"
#include "app/GameLookups.h"
#include "app/LevelLimits.h"
#include "flow/Catalogue.h"
#include "flow/SceneNames.h"
#include "platform/Driver.h"
#include "platform/Registry.h"
#include "platform/SceneCheck.h"
#include "platform/SceneLoader.h"
#include "platform/TempFolder.h"
#include "platform/World.h"
#include "platform/sdl/Frontend.h"

namespace fs = std::filesystem;
using namespace cake;

namespace {

struct Options {
  bool drive = false, check = false, help = false, verbose = false;
  std::optional<uint64_t> seed;
  std::string prefs, content;
  std::optional<std::string> rasterCache;
  std::string error;
};

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) {
        o.error = a + " needs a value";
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    if (a == "--drive")
      o.drive = true;
    else if (a == "--check-content")
      o.check = true;
    else if (a == "--verbose")
      o.verbose = true;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--seed") {
      auto v = value();
      if (!v) break;
      char* end = nullptr;
      unsigned long long s = std::strtoull(v->c_str(), &end, 10);
      if (v->empty() || *end) o.error = "--seed needs a whole number";
      o.seed = s;
    } else if (a == "--prefs") {
      auto v = value();
      if (v) o.prefs = *v;
    } else if (a == "--raster-cache") {
      auto v = value();
      if (v) o.rasterCache = *v;
    } else if (a == "--content") {
      auto v = value();
      if (v) o.content = *v;
    } else {
      o.error = "unknown argument: " + a;
    }
    if (!o.error.empty()) break;
  }
  return o;
}

// The installed game keeps its content in share/cakeshop beside bin/; the build tree's game
// uses the source tree's content.
std::string defaultContent() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path installed = exe.parent_path().parent_path() / "share" / "cakeshop";
    if (fs::exists(installed / "scenes", ec)) return installed.string();
  }
  return CAKE_BUILD_CONTENT_DIR;
}

// Every scene file, with the objects the game looks up in each and the files it needs.
SceneCheck sceneCheck(World& world) {
  return SceneCheck(
      {gameSceneNames(), sdl::requiredContentFiles(), gameSceneLookups(catalogue(world))});
}

}  // namespace

int main(int argc, char** argv) {
  Options opt = parse(argc, argv);
  if (opt.help || !opt.error.empty()) {
    if (!opt.error.empty()) std::fprintf(stderr, "cakeshop: %s\n", opt.error.c_str());
    std::fprintf(
        stderr,
        "usage: cakeshop [--drive] [--seed N] [--prefs FILE] [--content DIR] [--check-content] "
        "[--raster-cache DIR] [--verbose]\n"
        "  --raster-cache DIR  keep the rasterised pictures in DIR (\"\": keep none)\n"
        "  --verbose  also print the game's information log lines (errors always print)\n");
    return opt.error.empty() ? 0 : 2;
  }
  // Without a display the windowed game would play on unseen: say so before anything starts.
  if (!opt.drive && !opt.check) {
    if (std::string why = sdl::missingDisplay(); !why.empty()) {
      std::fprintf(stderr, "cakeshop: %s\n", why.c_str());
      return 1;
    }
  }
  // On the heap: a page plays on after main has returned.
  sdl::WindowedGame game{std::make_unique<Registry>(), nullptr};
  registerGameClasses(*game.classes);
  // A driven run without --prefs gets a fresh store in a temporary folder, removed at exit, so
  // it never touches the player's own progress; the content check keeps nothing at all.
  std::optional<TempFolder> temp;
  WorldDef def;
  def.contentDir = opt.content.empty() ? defaultContent() : opt.content;
  if (!opt.prefs.empty()) {
    def.prefsPath = opt.prefs;
  } else if (opt.check) {
    def.prefsPath = ":memory:";
  } else if (opt.drive) {
    if (!temp.emplace("cakeshop-").ok()) {
      std::fprintf(stderr, "cakeshop: cannot make a temporary folder for the store\n");
      return 1;
    }
    def.prefsPath = temp->file("progress.db");
  } else {
    def.prefsPath = sdl::userDataFolder() + "progress.db";
  }
  def.logVerbose = opt.verbose;
  def.seed =
      opt.seed
          ? *opt.seed
          : (opt.drive ? 1 : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));

  game.world = std::make_unique<World>(*game.classes, def);
  World& world = *game.world;
  installGameServices(world);

  // Bad content stops the game at start, naming the file, the object and the field. A page
  // checks its scenes right after its first frame instead: they are the build's own, and the
  // check would hold that frame back by a quarter of a second on a phone.
  bool scenesLater = !opt.check && !opt.drive && sdl::contentComesLater();
  auto bad = checkCatalogue(world, !sdl::contentComesLater());
  if (!bad && !scenesLater) bad = sceneCheck(world).run(world);
  if (!bad) bad = checkLevelTable(world, levelLimits(catalogue(world)));
  if (bad) {
    std::fprintf(stderr, "cakeshop: bad content: %s\n", bad->text().c_str());
    return 1;
  }
  if (opt.check) {
    std::printf("content ok: %zu scenes\n", world.loader().sceneNames().size());
    return 0;
  }
  std::string err = world.loadSceneNow(scenes::kMainMenu);
  if (!err.empty()) {
    std::fprintf(stderr, "cakeshop: %s\n", err.c_str());
    return 1;
  }
  if (opt.drive) {
    world.frame(1.0f / 60);
    Driver driver(world, 1.0f / 60, sdl::screenshot);
    driver.run(stdin, stdout);
    return 0;
  }
  sdl::WindowOptions window;
  window.rasterFolder = opt.rasterCache ? *opt.rasterCache : sdl::rasterCacheFolder();
  if (scenesLater) {
    // A scene a frame: no frame of the main menu's pop-in waits for the whole check.
    auto check = std::make_shared<SceneCheck>(sceneCheck(world));
    window.checkAfterFirstFrame = [page = &world, check] {  // the page holds the world
      auto bad = check->step(*page);
      return sdl::CheckStep{check->done(), bad ? "bad content: " + bad->text() : std::string()};
    };
  }
  return sdl::runWindowed(std::move(game), window);
}
