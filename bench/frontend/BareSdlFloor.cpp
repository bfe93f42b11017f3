// The floor for the game's start: a bare SDL2 program that opens the same window with the same
// renderer (made the same way), presents one black frame and reports how long that took (and its
// peak memory).
#include <SDL2/SDL.h>

#include <cstdio>

#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/StartClock.h"

int main() {
  using namespace cake::sdl;
  msSinceStart();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "bare_sdl_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Cake Shop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        1200, 800, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return 1;
  bool vsync = false;
  SDL_Renderer* renderer = createGameRenderer(window, vsync);
  if (!renderer) return 1;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::fprintf(stderr, "cake: first frame presented after %.1f ms (%s renderer)\n", msSinceStart(),
               info.name);
  std::fprintf(stderr, "cake: peak memory %s\n", peakMemoryLine().c_str());
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
