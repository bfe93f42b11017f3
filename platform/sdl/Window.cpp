#include "platform/sdl/Window.h"

#include "platform/sdl/Renderer.h"
#include "platform/sdl/RendererChoice.h"

namespace cake::sdl {

#ifdef __EMSCRIPTEN__
namespace {

bool isSoftware(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace
#endif

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
  auto w = std::make_unique<Window>();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __EMSCRIPTEN__
  // A page draws with WebGL: its window is made for it at once, else SDL's renderer makes the
  // window (and the canvas's size and handlers) a second time as it starts.
  flags |= SDL_WINDOW_OPENGL;
#endif
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // The game draws flat pictures in order and never tests depth: a depth buffer the size of
  // the screen would be kept for nothing, and a page's WebGL context takes twice as long to
  // make with one.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  auto make = [&](Uint32 how) {
    w->renderer_.reset();
    w->window_.reset(SDL_CreateWindow("Cake Shop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, how));
    if (!w->window_) {
      error = std::string("cannot open the window: ") + SDL_GetError();
      return false;
    }
    SDL_SetWindowMinimumSize(w->window(), 300, 200);
    Renderer::setHints();
    w->renderer_.reset(createGameRenderer(w->window(), w->vsync_));
    if (!w->renderer_) {
      error = std::string("cannot draw in the window: ") + SDL_GetError();
      return false;
    }
    return true;
  };
  if (!make(flags)) return nullptr;
#ifdef __EMSCRIPTEN__
  // Without WebGL a page draws through SDL's window surface, which SDL makes at the canvas's
  // size in CSS pixels while a high-DPI canvas holds device pixels: the picture would fill only
  // its top-left corner. There the canvas keeps CSS pixels, and the browser scales it up.
  if (isSoftware(w->renderer()) && !make(flags & ~(SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL)))
    return nullptr;
#endif
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(w->renderer(), &info) == 0) w->rendererName_ = info.name;
  return w;
}

Insets Window::outputSafeArea() const {
  if (safe_ == Insets{}) return safe_;
  int w = 0, h = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window(), &w, &h);
  SDL_GetRendererOutputSize(renderer(), &ow, &oh);
  if (w <= 0 || h <= 0) return {};
  return safe_.scaled({float(ow) / float(w), float(oh) / float(h)});
}

float Window::pixelsPerUnit() const {
  int w = 0, h = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window(), &w, &h);
  SDL_GetRendererOutputSize(renderer(), &ow, &oh);
  return w > 0 && ow > 0 ? float(ow) / float(w) : 1.0f;
}

void Window::toggleFullscreen() {
  bool full = (SDL_GetWindowFlags(window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace cake::sdl
