#include "platform/sdl/FrameLoop.h"

#include <algorithm>

#include "platform/StoreAddress.h"
#include "platform/World.h"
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

bool FrameLoop::frame(double now) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) events_.handle(e, world_);
  double since = first_ ? 0 : now - lastStart_;
  lastStart_ = now;
  float dt = static_cast<float>(std::clamp(since, 0.0, kMaxFrameSeconds));
  if (!first_) stepWorld(dt);
  first_ = false;
  openNewUrls();
  if (events_.takeDeviceReset()) renderer_.clear();
  if (!events_.backgrounded()) present();
  return !over();
}

double FrameLoop::wakeAt() const {
  // In the background the game stands still: look for events now and then.
  if (events_.backgrounded()) return lastStart_ + 0.1;
  return nextFrameAt();
}

void FrameLoop::stepWorld(float dt) {
  if (step_ && !events_.backgrounded()) {
    if (!step_(dt)) stepSaidStop_ = true;
    return;
  }
  world_.frame(dt);
}

void FrameLoop::openNewUrls() {
  const auto& urls = world_.app().openedUrls();
  for (; opened_ < urls.size(); ++opened_)
    SDL_OpenURL(openableAddress(urls[opened_], kMarketLinksOpen).c_str());
}

// Draws the world's frame and shows it; the scene before lets go of its pictures once the new
// one is on screen.
void FrameLoop::present() {
  list_.build(world_);
  renderer_.draw(list_);
  SDL_RenderPresent(window_.renderer());
  if (world_.activeScene() != shown_) {
    shown_ = world_.activeScene();
    renderer_.trim();
  }
}

bool FrameLoop::over() const {
  return stepSaidStop_ || events_.closed() || world_.app().quitRequested();
}

}  // namespace cake::sdl
