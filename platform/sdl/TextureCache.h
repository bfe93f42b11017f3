#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/SdlPtr.h"

namespace cake {
class Log;
class Resources;
}  // namespace cake

namespace cake::sdl {

/// The pictures of content/images as textures of one renderer. An SVG is rasterised at the size
/// it is drawn on screen (in steps, see TextureKey.h) and kept while it is used; a new output
/// size drops every SVG raster so they are made again sharp. A PNG is loaded as it is.
class TextureCache {
 public:
  /// Serves pictures for renderer (which must outlive the cache) from the content folder.
  TextureCache(SDL_Renderer* renderer, Resources& resources, Log& log);

  /// Starts a frame drawn on an output of w x h pixels; forgets rasters unused for a while.
  void beginFrame(int w, int h);
  /// The texture to draw image at w x h output pixels, or null when it cannot be loaded (said
  /// once in the log). The cache owns the texture; it stays valid until the next beginFrame.
  SDL_Texture* get(std::string_view image, float w, float h);
  /// Number of rasters held.
  size_t rasterCount() const;

 private:
  struct Raster {
    int side;  // longest side in pixels
    TexturePtr texture;
    uint64_t lastUsed;
  };
  struct Entry {
    std::string file;    // empty: missing
    bool svg = false;
    Vec2 natural;        // the picture's own size in pixels
    std::vector<Raster> rasters;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  Entry& entry(std::string_view image);
  SDL_Texture* rasterise(Entry& e, int side);
  SDL_Texture* upload(SDL_Surface* surface);

  SDL_Renderer* renderer_;
  Resources& resources_;
  Log& log_;
  std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
  std::vector<int> sides_;  // scratch for pickRaster
  uint64_t frame_ = 0;
  int outW_ = 0, outH_ = 0;
};

}  // namespace cake::sdl
