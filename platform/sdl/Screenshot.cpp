// The off-screen picture of a frame and the per-user folders: none needs a display.
#include <SDL2/SDL_image.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdlib>

#include "platform/World.h"
#include "platform/sdl/Frontend.h"
#include "platform/sdl/Renderer.h"

namespace cake::sdl {

std::string screenshot(World& world, const std::string& path, int width, int height) {
  // A software renderer over a plain surface: no window, no video driver, no audio device.
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return std::string("cannot make the picture: ") + SDL_GetError();
  Renderer::setHints();
  RendererPtr sdlRenderer(SDL_CreateSoftwareRenderer(surface.get()));
  if (!sdlRenderer) return std::string("cannot draw the picture: ") + SDL_GetError();
  {
    Renderer renderer(sdlRenderer.get(), world.resources(), world.log());
    DrawList list;
    list.build(world);
    renderer.draw(list);
    SDL_RenderPresent(sdlRenderer.get());
  }
  if (IMG_SavePNG(surface.get(), path.c_str()) != 0)
    return "cannot write " + path + ": " + IMG_GetError();
  return {};
}

#ifdef __EMSCRIPTEN__
// clang-format off: the body is JavaScript.
// The folder the page keeps in IndexedDB for the rasters, loaded before main ("" when it has
// none), into out; its length in bytes.
EM_JS(int, cake_page_raster_folder, (char* out, int size), {
  var folder = Module['cakeshopRasterFolder'] || "";
  stringToUTF8(folder, out, size);
  return lengthBytesUTF8(folder);
});
// clang-format on

std::string rasterCacheFolder() {
  char folder[256];
  int length = cake_page_raster_folder(folder, sizeof folder);
  return length < int(sizeof folder) ? std::string(folder, size_t(length)) : std::string();
}
#else
std::string rasterCacheFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && *xdg == '/') return std::string(xdg) + "/cakeshop/rasters/";
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::string(home) + "/.cache/cakeshop/rasters/";
  std::string data = userDataFolder();
  return data.empty() ? data : data + "rasters/";
}
#endif

std::string userDataFolder() {
  char* p = SDL_GetPrefPath("cakeshop", "cakeshop");
  if (!p) return {};
  std::string out = p;
  SDL_free(p);
  return out;
}

}  // namespace cake::sdl
