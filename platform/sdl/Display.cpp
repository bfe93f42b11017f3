// Whether the windowed game has a display to show itself on: started from an SSH session or a
// container, SDL would otherwise play on unseen.
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/Frontend.h"

namespace cake::sdl {

namespace {

bool set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

std::string noDisplay(const std::string& why) {
  return "no display to open a window on (" + why +
         "); run it on a desktop, or use --drive for the headless driver";
}

}  // namespace

std::string missingDisplay() {
#ifdef __EMSCRIPTEN__
  return {};
#else
  if (set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER")) return {};
  return noDisplay("DISPLAY and WAYLAND_DISPLAY are unset");
#endif
}

std::string unseenVideoDriver() {
  if (set("SDL_VIDEODRIVER")) return {};
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string name = driver ? driver : "";
  if (name != "offscreen" && name != "dummy") return {};
  return noDisplay("SDL found none and fell back on its " + name + " video driver");
}

}  // namespace cake::sdl
