/* The floor of the page's figures: the least an SDL2 page does before its first frame. It
   opens a window with a renderer, presents one cleared frame, says so to the page and stops. */
#include <SDL2/SDL.h>
#include <emscripten.h>

int main(void) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1266, 585, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : NULL;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 107, 62, 46, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  EM_ASM(window.bareFirstFrame = performance.now());
  return 0;
}
