#pragma once

#include <SDL2/SDL.h>

namespace cake::test {

/// A left mouse button going down or up at a window point, as SDL hands it over.
inline SDL_Event mouseButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

}  // namespace cake::test
