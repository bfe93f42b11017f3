#include "platform/sdl/TextureCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/sdl/TextureKey.h"

namespace cake::sdl {

namespace {
// A raster not drawn for this many frames is let go (a scene left behind).
constexpr uint64_t kKeepFrames = 300;

bool endsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, Resources& resources, Log& log)
    : renderer_(renderer), resources_(resources), log_(log) {}

void TextureCache::beginFrame(int w, int h) {
  ++frame_;
  bool resized = w != outW_ || h != outH_;
  outW_ = w;
  outH_ = h;
  for (auto& [name, e] : entries_)
    std::erase_if(e.rasters, [&](const Raster& r) {
      return (resized && e.svg) || frame_ - r.lastUsed > kKeepFrames;
    });
}

size_t TextureCache::rasterCount() const {
  size_t n = 0;
  for (auto& [name, e] : entries_) n += e.rasters.size();
  return n;
}

TextureCache::Entry& TextureCache::entry(std::string_view image) {
  if (auto it = entries_.find(image); it != entries_.end()) return it->second;
  Entry e;
  std::string path(image);
  // The resources say once in the log when a picture is missing.
  auto natural = resources_.imageSize(path, log_);
  auto file = resources_.imageFile(path);
  if (natural && file) {
    e.file = *file;
    e.svg = endsWith(e.file, ".svg");
    e.natural = *natural;
  }
  return entries_.emplace(std::string(image), std::move(e)).first->second;
}

SDL_Texture* TextureCache::get(std::string_view image, float w, float h) {
  Entry& e = entry(image);
  if (e.file.empty()) return nullptr;
  int want = e.svg ? svgRasterSide({w, h}, e.natural) : 0;
  sides_.clear();
  for (const Raster& r : e.rasters) sides_.push_back(r.side);
  int pick = e.svg ? pickRaster(sides_, want) : (e.rasters.empty() ? -1 : 0);
  if (pick >= 0) {
    Raster& r = e.rasters[static_cast<size_t>(pick)];
    r.lastUsed = frame_;
    return r.texture.get();
  }
  return rasterise(e, want);
}

SDL_Texture* TextureCache::rasterise(Entry& e, int side) {
  SurfacePtr surface;
  if (e.svg) {
    // Asking for the longest side only keeps the picture's own shape.
    bool wide = e.natural.x >= e.natural.y;
    SDL_RWops* rw = SDL_RWFromFile(e.file.c_str(), "rb");
    if (rw) surface.reset(IMG_LoadSizedSVG_RW(rw, wide ? side : 0, wide ? 0 : side));
    if (rw) SDL_RWclose(rw);
  } else {
    surface.reset(IMG_Load(e.file.c_str()));
  }
  SDL_Texture* texture = surface ? upload(surface.get()) : nullptr;
  if (!texture) {
    log_.error("cannot draw image " + e.file + ": " + SDL_GetError());
    e.file.clear();  // said once; drawn as nothing from now on
    e.rasters.clear();
    return nullptr;
  }
  e.rasters.push_back({side, TexturePtr(texture), frame_});
  return texture;
}

SDL_Texture* TextureCache::upload(SDL_Surface* surface) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

}  // namespace cake::sdl
