#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/SdlPtr.h"
#include "platform/sdl/SvgSizing.h"

namespace cake {
class Log;
class Resources;
}  // namespace cake

namespace cake::sdl {

/// The pictures of content/images as textures of one renderer. An SVG is rasterised at the size
/// it is drawn on screen (in steps, see SvgSizing.h) and kept while it is used; a new output
/// size drops every SVG raster so they are made again sharp. A PNG is loaded as it is.
/// A frame's new rasters are made together, on several threads.
class TextureCache {
 public:
  /// Serves pictures for renderer (which must outlive the cache) from the content folder. The
  /// renderer may come later (attach): until then pictures can be wanted and loaded, not drawn.
  TextureCache(SDL_Renderer* renderer, Resources& resources, Log& log);
  /// Gives the cache its renderer.
  void attach(SDL_Renderer* renderer) { renderer_ = renderer; }

  /// Starts a frame drawn on an output of w x h pixels; forgets rasters unused for a while.
  void beginFrame(int w, int h);
  /// Says that image will be drawn at w x h output pixels this frame.
  void want(std::string_view image, float w, float h);
  /// Rasterises what was wanted into plain pictures; needs no renderer, so it may run on another
  /// thread while nothing else uses the cache (or the resources).
  void loadWanted();
  /// Makes every raster wanted this frame that is not cached yet.
  void rasteriseWanted();
  /// The texture to draw image at w x h output pixels (made now when it was not wanted), or
  /// null when it cannot be loaded (said once in the log). The cache owns the texture; it stays
  /// valid until the next beginFrame or trim.
  SDL_Texture* get(std::string_view image, float w, float h);
  /// Lets go of every raster not drawn this frame (the scene before the one on screen).
  void trim();
  /// Number of rasters held.
  size_t rasterCount() const;

 private:
  struct Raster {
    RasterSize size;
    TexturePtr texture;
    uint64_t lastUsed;
  };
  struct Entry {
    std::string file;  // empty: missing or unreadable
    bool svg = false;
    std::string text;  // the SVG's source
    Vec2 natural;      // the picture's own size in pixels
    std::vector<Raster> rasters;
  };
  // One band of one raster to make; a raster's bands are consecutive jobs.
  struct Job {
    Entry* entry;
    RasterSize size;
    RasterBand band;
    SurfacePtr surface;
    bool loaded = false;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  Entry& entry(std::string_view image);
  Raster* cached(Entry& e, RasterSize size);
  RasterSize sizeFor(const Entry& e, float w, float h) const;
  static void load(Job& job);
  SurfacePtr assemble(size_t first, size_t count);
  SDL_Texture* upload(Entry& e, RasterSize size, SurfacePtr surface);

  SDL_Renderer* renderer_;
  Resources& resources_;
  Log& log_;
  std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
  std::vector<RasterSize> sizes_;  // scratch for pickRaster
  std::vector<Job> jobs_;
  uint64_t frame_ = 0;
  int outW_ = 0, outH_ = 0;
};

}  // namespace cake::sdl
