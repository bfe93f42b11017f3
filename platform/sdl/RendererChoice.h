#pragma once

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>

namespace cake::sdl {

/// True when the machine has a graphics device to accelerate drawing. Without one, OpenGL
/// would be emulated on the processor: slower to start and far heavier than SDL's own
/// software renderer.
inline bool hasGpu() {
#ifdef __linux__
  std::error_code ec;
  for (const char* dev : {"/dev/dri", "/dev/nvidia0"})
    if (std::filesystem::exists(dev, ec)) return true;
  return false;
#else
  return true;
#endif
}

/// Makes the renderer the game draws a window with: accelerated with vsync where there is a
/// graphics device, else the software renderer (which never waits for the display). A renderer
/// asked for by name in SDL_RENDER_DRIVER wins. Sets vsync to whether presenting waits.
inline SDL_Renderer* createGameRenderer(SDL_Window* window, bool& vsync) {
  SDL_Renderer* r = nullptr;
  const char* asked = std::getenv("SDL_RENDER_DRIVER");
  if ((asked && *asked) || hasGpu())
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) {
    // The window's own surface, without a hidden OpenGL context behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  SDL_RendererInfo info{};
  vsync = r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  return r;
}

}  // namespace cake::sdl
