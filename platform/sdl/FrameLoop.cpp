#include "platform/sdl/FrameLoop.h"

#include <algorithm>

#include "platform/StoreAddress.h"
#include "platform/World.h"
#include "platform/sdl/Frontend.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/Window.h"

namespace cake::sdl {

namespace {

// Only a phone's system opens the phone store's own links; elsewhere they open as web pages.
#ifdef __ANDROID__
constexpr bool kMarketLinksOpen = true;
#else
constexpr bool kMarketLinksOpen = false;
#endif

}  // namespace

FrameLoop::FrameLoop(World& world, Window& window, Renderer& renderer)
    : world_(world),
      window_(window),
      renderer_(renderer),
      events_(&window),
      opened_(world.app().openedUrls().size()),
      shown_(world.activeScene()) {}

float frameSeconds(double now, double last) {
  return static_cast<float>(std::clamp(now - last, 0.0, double(kMaxFrameSeconds)));
}

bool FrameLoop::frame(double now) {
  double since = first_ ? 0 : now - lastStart_;
  lastStart_ = now;
  if (!first_ && resting()) since = catchUp(since);
  SDL_Event e;
  while (SDL_PollEvent(&e)) events_.handle(e, world_);
  float dt = frameSeconds(now, now - since);
  if (!first_) stepWorld(dt);
  first_ = false;
  openNewUrls();
  if (events_.takeDeviceReset()) renderer_.clear();
  drew_ = false;
  // Held still in the background, the game draws nothing, unless the window lost its pixels (a
  // new size, an expose): then its still picture is drawn again rather than left blank.
  if (!events_.backgrounded() || events_.exposed()) presentIfChanged();
  renderer_.writeKept();
  stillFor_ = world_.stillFor();
  // A script plays a line every frame: no rest while one is left.
  quietFrames_ = stillFor_ > 0 && !drew_ && !step_ ? quietFrames_ + 1 : 0;
  return !over();
}

double FrameLoop::wakeAt() const {
  if (!resting()) return nextFrameAt();
  return lastStart_ + std::max(kFramePeriod, stillFor_);
}

// The loop slept while the world stood still: its waits and timers catch up on the time that
// passed, in a frame of their own before new input, so a tap is not handed a long frame.
double FrameLoop::catchUp(double since) {
  double slept = since - kFramePeriod;
  if (!(slept > kFramePeriod) || step_) return since;
  world_.frame(static_cast<float>(slept));
  return kFramePeriod;
}

void FrameLoop::stepWorld(float dt) {
  if (step_ && !events_.backgrounded()) {
    auto step = std::move(step_);
    if (step(dt)) {
      step_ = std::move(step);
      return;
    }
  }
  world_.frame(dt);
}

void FrameLoop::openNewUrls() {
  const auto& urls = world_.app().openedUrls();
  for (; opened_ < urls.size(); ++opened_)
    SDL_OpenURL(openableAddress(urls[opened_], kMarketLinksOpen).c_str());
}

// Draws only when the picture differs from the one on screen, or the window needs it again, or
// pictures drawn at a passing size, or from a quick raster, are still being made sharp.
void FrameLoop::presentIfChanged() {
  list_.build(world_);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(window_.renderer(), &w, &h);
  Insets safe = window_.outputSafeArea();
  renderer_.setSafeArea(safe);
  uint64_t print = list_.fingerprint() ^ (uint64_t(uint32_t(w)) << 32 | uint32_t(h));
  // The frame moved within the output (the page's safe area changed).
  bool moved = safe != shownSafe_;
  shownSafe_ = safe;
  bool exposed = events_.takeExposed();
  // The window lost its pixels: all of it is drawn again, not only what moved.
  if (exposed) renderer_.repaint();
  bool changed = print != shownPrint_ || moved || exposed || world_.activeScene() != shown_;
  sinceChange_ = changed ? 0 : sinceChange_ + 1;
  bool sharpen =
      renderer_.sharpening() && (sinceChange_ <= kSharpenFrames || renderer_.sharpeningLater());
  if (!changed && !sharpen && !everyFrame_) return;
  shownPrint_ = print;
  present();
}

// Draws the world's frame and shows it; the scene before lets go of its pictures once the new
// one is on screen.
void FrameLoop::present() {
  drew_ = true;
  renderer_.draw(list_);
  SDL_RenderPresent(window_.renderer());
  if (world_.activeScene() != shown_) {
    shown_ = world_.activeScene();
    renderer_.trim();
  }
}

bool FrameLoop::over() const {
  return events_.closed() || world_.app().quitRequested();
}

}  // namespace cake::sdl
