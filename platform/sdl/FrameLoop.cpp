#include "platform/sdl/FrameLoop.h"

#include <algorithm>

#include "platform/World.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/Window.h"

namespace cake::sdl {

FrameLoop::FrameLoop(World& world, Window& window, Renderer& renderer)
    : world_(world),
      window_(window),
      renderer_(renderer),
      opened_(world.app().openedUrls().size()),
      shown_(world.activeScene()) {}

bool FrameLoop::frame(double now) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) events_.handle(e, world_, window_);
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
  for (; opened_ < urls.size(); ++opened_) SDL_OpenURL(urls[opened_].c_str());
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
