#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

namespace cake::sdl {

/// One draw call as bare SDL is asked to make it, in output pixels.
struct DrawCall {
  SDL_Texture* texture = nullptr;  ///< null: a plain rectangle in the colour
  SDL_FRect dest{};
  SDL_FPoint centre{};  ///< rotation centre, relative to dest's top left
  double angle = 0;     ///< degrees clockwise
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Color colour{255, 255, 255, 255};
  bool clipped = true;  ///< kept inside the reference frame (all but a backdrop)
  uint64_t print = 0;   ///< what the call shows and where: equal prints draw the same pixels
  SDL_Rect bounds{};    ///< the output pixels the call may touch
};

}  // namespace cake::sdl
