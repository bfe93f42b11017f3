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

/// A window event (shown, hidden, focus gained or lost) as SDL hands it over.
inline SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

}  // namespace cake::test
