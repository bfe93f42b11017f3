// The game in a browser page: the page's animation frames drive the frame loop, one frame a
// callback; one thread; sound opens after the first touch; the page's scripts drive the game
// through window.cakeshop (platform/web/cakeshop-pre.js).
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/Driver.h"
#include "platform/World.h"
#include "platform/sdl/FrameLoop.h"
#include "platform/sdl/Frontend.h"
#include "platform/sdl/Rasteriser.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/Window.h"

namespace cake::sdl {

namespace {

// The page's raster folder is kept under this: the main menu's pictures take about 12 MB at a
// phone's pixel ratio of 3, every scene's together more than 45, and the folder is read whole
// before the first frame (about 3 ms a MB in headless Chromium here).
constexpr uint64_t kPageRasterBytes = 32ull << 20;

// clang-format off: the bodies are JavaScript.
// The canvas's place on the page, in CSS pixels: left, top, width, height.
EM_JS(void, cake_canvas_rect, (float* out), {
  var canvas = Module['canvas'] || document.getElementById('canvas');
  var r = canvas ? canvas.getBoundingClientRect() : {left : 0, top : 0, width : 0, height : 0};
  HEAPF32[out >> 2] = r.left;
  HEAPF32[(out >> 2) + 1] = r.top;
  HEAPF32[(out >> 2) + 2] = r.width;
  HEAPF32[(out >> 2) + 3] = r.height;
});

// The edges of the canvas that the game's frame keeps clear of, in CSS pixels: left, top,
// right, bottom. The page (page.js) measures its safe area, the screen less its notch, rounded
// corners and home bar; none when it does not.
EM_JS(void, cake_safe_area, (float* out), {
  var safe = Module['cakeshopSafeArea'] ? Module['cakeshopSafeArea']() : null;
  for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = safe ? safe[i] : 0;
});

// Tells the page where the game's frame lies on it, in CSS pixels (Module.cakeshopFrame:
// [left, top, width, height]), for its tests and scripts that aim at the reference screen.
EM_JS(void, cake_frame_is, (float left, float top, float width, float height), {
  Module['cakeshopFrame'] = [ left, top, width, height ];
});

// True once the browser lets the sound play (it holds it until a touch, a click or a key).
EM_JS(int, cake_audio_running, (), {
  var sdl = Module['SDL2'];
  return sdl && sdl.audioContext && sdl.audioContext.state == 'running' ? 1 : 0;
});

// True when the game's canvas keeps its picture from one frame to the next (its WebGL context
// preserves the drawing buffer, as cakeshop-pre.js asks), so only what changed is drawn again.
EM_JS(int, cake_canvas_keeps_pixels, (), {
  var gl = typeof GLctx != 'undefined' ? GLctx : null;
  var attrs = gl && gl.getContextAttributes();
  return attrs && attrs.preserveDrawingBuffer ? 1 : 0;
});

// Tells the page that rasters were written to (or dropped from) its raster folder.
EM_JS(void, cake_rasters_changed, (), {
  if (Module.cakeshopSyncRasters) Module.cakeshopSyncRasters();
});

// Whether a scene's packs, or a content file, have come (platform/web/content.js); and the
// page told that a scene load waits for them, so that it shows its progress bar meanwhile.
EM_JS(int, cake_scene_here, (const char* scene), {
  var c = Module['cakeshopContent'];
  return !c || c.sceneHere(UTF8ToString(scene)) ? 1 : 0;
});
EM_JS(int, cake_file_here, (const char* relative), {
  var c = Module['cakeshopContent'];
  return !c || c.fileHere(UTF8ToString(relative)) ? 1 : 0;
});
EM_JS(void, cake_scene_waits, (const char* scene, int waits), {
  var c = Module['cakeshopContent'];
  if (c) c.sceneWaits(UTF8ToString(scene), !!waits);
});

// Tells the page: the first frame is on screen, or the game has ended (its exit popup).
EM_JS(void, cake_tell_page, (const char* hook), {
  var f = Module[UTF8ToString(hook)];
  if (f) f();
});
// clang-format on

// The page's content comes in packs after the first frame: the page says what has come.
class PageArrival : public ContentArrival {
 public:
  bool sceneHere(const std::string& scene) override { return cake_scene_here(scene.c_str()); }
  bool fileHere(const std::string& relative) override { return cake_file_here(relative.c_str()); }
  void sceneWaits(const std::string& scene, bool waits) override {
    cake_scene_waits(scene.c_str(), waits ? 1 : 0);
  }
};

// The rasters kept in the page's IndexedDB: a phone's browser gives a site far less room than
// a desktop's disk, and the whole folder is read before the first frame. A raster read is
// marked used at most once a day: a marked file is copied out again whole. A large picture not
// kept there comes quick first: the first visit's main menu is on screen sooner. On a phone of
// three pixels to a CSS pixel, a quick one has one to a CSS pixel: a ninth of the pixels to
// make, read and upload, where half the size has a quarter.
RasterCacheDef pageRasters(const WindowOptions& options, const Window& window) {
  return {options.rasterFolder,
          kPageRasterBytes,
          std::chrono::hours(24),
          cake_rasters_changed,
          true,
          Rasteriser::quickScaleFor(window.pixelsPerUnit())};
}

// The page's safe area now, as insets of the canvas in CSS pixels.
Insets pageSafeArea() {
  float s[4];
  cake_safe_area(s);
  return {s[0], s[1], s[2], s[3]};
}

// The game's frame on the page, in CSS pixels from the page's top left: the canvas's
// rectangle, letterboxed in its safe area.
Letterbox frameOnPage(Insets safe) {
  float r[4];
  cake_canvas_rect(r);
  Letterbox lb = Letterbox::of(r[2], r[3], safe);
  lb.viewport = {lb.viewport.min + Vec2{r[0], r[1]}, lb.viewport.max + Vec2{r[0], r[1]}};
  return lb;
}

// A reference screen point in the page's CSS pixels.
Vec2 pagePoint(Vec2 reference) {
  return frameOnPage(pageSafeArea()).toWindow(reference);
}

// Everything the page's frames share; lives as long as the page.
struct Page {
  WindowedGame game;
  World& world;
  std::function<CheckStep()> laterCheck;
  std::unique_ptr<Window> window;
  Renderer renderer;
  FrameLoop loop;
  Driver driver;
  bool ended = false;
  // Sound opens on the first press; the game hears it only once the browser plays it, so that
  // nothing it asks for before comes late (the music starts then, earlier effects are dropped).
  std::unique_ptr<SdlAudio> waitingAudio;
  bool audioOpened = false;
  bool keepsPixels = false;
  Rect toldFrame{{-1, -1}, {-1, -1}};
  // Frames the page ran and frames it drew a picture in (for the figures).
  uint32_t framesRun = 0, framesDrawn = 0;

  Page(WindowedGame g, std::unique_ptr<Window> win, const WindowOptions& options)
      : game(std::move(g)),
        world(*game.world),
        laterCheck(options.checkAfterFirstFrame),
        window(std::move(win)),
        renderer(window->renderer(), world.resources(), world.log(), pageRasters(options, *window)),
        loop(world, *window, renderer),
        driver(world, 1.0f / 60, screenshot) {
    driver.setPagePoint(pagePoint);
    keepsPixels = cake_canvas_keeps_pixels() != 0;
    renderer.setKeepsPixels(keepsPixels);
  }

  // Every frame drawn whole (on) or only what changed, when it changed (off: the game's way).
  void drawWhole(bool on) {
    loop.setDrawEveryFrame(on);
    renderer.setKeepsPixels(keepsPixels && !on);
  }

  // The page hears of the frame's place whenever it moves.
  void tellFrame(Insets safe) {
    Rect now = frameOnPage(safe).viewport;
    if (now.min == toldFrame.min && now.max == toldFrame.max) return;
    toldFrame = now;
    Vec2 size = now.size();
    cake_frame_is(now.min.x, now.min.y, size.x, size.y);
  }

  void startAudio() {
    if (!audioOpened && loop.events().pressed()) {
      audioOpened = true;
      waitingAudio = SdlAudio::open(world.resources(), world.log());
    }
    if (!waitingAudio || !cake_audio_running()) return;
    if (world.app().backgrounded()) waitingAudio->setPaused(true);
    world.audio().setBackend(std::move(waitingAudio));
    // The menu's music asked to play before there was sound (it waits for its file if need be).
    world.audio().startMusicOnBackend();
  }

  // The player left through the exit popup (or a driver's quit): the game ends, the page stays.
  void end() {
    if (ended) return;
    ended = true;
    emscripten_cancel_main_loop();
    world.audio().setBackend(nullptr);
    cake_tell_page("cakeshopEnded");
  }

  void frame() {
    // The window is in the canvas's CSS pixels: a phone turning moves its safe area.
    Insets safe = pageSafeArea();
    window->setSafeArea(safe);
    tellFrame(safe);
    if (!loop.frame(emscripten_get_now() / 1000)) {
      end();
      return;
    }
    ++framesRun;
    if (loop.drew()) ++framesDrawn;
    startAudio();
    // The content check waits one frame more: the page takes the first frame as shown only
    // once this one has returned.
    if (framesRun >= 2 && laterCheck) checkLater();
    // The console's line waits for the second frame: with the browser's tools open, writing it
    // takes longer than some of the first frame's pictures.
    if (framesRun == 2)
      std::printf("cake: first frame presented (%s renderer)\n", window->rendererName());
    if (framesRun == 1) cake_tell_page("cakeshopFirstFrame");
  }

  // Bad content found after the first frame stops the game as an abort does: the page says
  // the game stopped, the console says why.
  void checkLater() {
    CheckStep step = laterCheck();
    if (step.done) laterCheck = nullptr;
    if (step.bad.empty()) return;
    std::fprintf(stderr, "cakeshop: %s\n", step.bad.c_str());
    emscripten_cancel_main_loop();
    std::abort();
  }
};

std::unique_ptr<Page> thePage;

void pageFrame() {
  thePage->frame();
}

}  // namespace

int runWindowed(WindowedGame game, const WindowOptions& options) {
  World& world = *game.world;
  world.setArrival(std::make_unique<PageArrival>());
  world.frame(1.0f / 60);
  Events::setHints();
  std::unique_ptr<Window> window;
  std::string error;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0)
    window = Window::open(options, error);
  else
    error = std::string("cannot start the window: ") + SDL_GetError();
  if (!window) {
    std::fprintf(stderr, "cakeshop: %s\n", error.c_str());
    return 1;
  }
  thePage = std::make_unique<Page>(std::move(game), std::move(window), options);
  // The browser calls us once per animation frame, after main has returned: the page holds the
  // game. Main's stack is not unwound by a thrown JavaScript exception (which would run its
  // destructors on the way, now that C++ exceptions are the engine's own).
  emscripten_set_main_loop(pageFrame, 0, 0);
  return 0;
}

bool contentComesLater() {
  // The page's pictures come in packs after the first frame.
  return true;
}

}  // namespace cake::sdl

using cake::sdl::thePage;

/// One driver request line in, the answer line out (window.cakeshop.drive). The answer stays
/// valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cakeshop_drive(const char* line) {
  static std::string answer;
  if (!thePage) {
    answer = R"({"ok": false, "error": "the game has not started"})";
    return answer.c_str();
  }
  answer = thePage->driver.handle(line ? line : "").dump();
  if (thePage->driver.finished()) thePage->end();
  return answer.c_str();
}

/// Holds the game still and silent while the page is hidden (window.cakeshop.pause).
extern "C" EMSCRIPTEN_KEEPALIVE void cakeshop_pause(int on) {
  if (thePage) thePage->loop.hold(on != 0);
}

/// Frames the page has run (drawn: 0) or drawn a picture in (drawn: 1) since it started
/// (window.cakeshop.frames).
extern "C" EMSCRIPTEN_KEEPALIVE uint32_t cakeshop_frames(int drawn) {
  if (!thePage) return 0;
  return drawn ? thePage->framesDrawn : thePage->framesRun;
}

/// Draws every frame whole, changed or not (on), or only what changed (window.cakeshop.drawWhole).
extern "C" EMSCRIPTEN_KEEPALIVE void cakeshop_draw_whole(int on) {
  if (thePage) thePage->drawWhole(on != 0);
}

/// The SVG pictures made so far, as JSON: how many were read from the page's raster folder and
/// how many were rasterised (window.cakeshop.rasters). With writeNow, every raster still waiting
/// for the folder is written first (window.cakeshop.flush). Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cakeshop_rasters(int writeNow) {
  static std::string answer;
  cake::sdl::Rasteriser::Counts c;
  if (thePage) {
    if (writeNow) thePage->renderer.writeAllKept();
    c = thePage->renderer.textures().rasterCounts();
  }
  answer = "{\"fromCache\": " + std::to_string(c.fromCache) +
           ", \"rasterised\": " + std::to_string(c.rasterised) + "}";
  return answer.c_str();
}
