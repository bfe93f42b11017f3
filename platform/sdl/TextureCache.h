#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/Rasteriser.h"
#include "platform/sdl/SdlPtr.h"
#include "platform/sdl/SvgSizing.h"

namespace cake {
class Log;
class Resources;
}  // namespace cake

namespace cake::sdl {

/// The pictures of content/images as textures of one renderer. An SVG is rasterised at the size
/// it is drawn on screen (in steps, see SvgSizing.h) and kept while it is used; a new output
/// size drops every SVG raster so they are made again sharp. A picture growing on screen (a
/// pop-in) gets rasters with room to grow, and once its size holds still, one of exactly that
/// size. A PNG is loaded as it is. A frame's new rasters are made together, on several threads,
/// or read from the disk cache when an earlier start made them; new ones are written there in
/// the frames after, one a frame (writeKept), and the rest when the cache goes. Where the disk
/// says so (quickWhenMissing), a picture larger than an icon that it does not keep is first
/// drawn from a raster of half the size (a quarter of the work; a third on a phone of three
/// pixels to a CSS pixel: quickScale), until its own is made, a band in each frame that makes
/// nothing else. A large one is kept at both sizes: a later start draws it first from the
/// quick one it reads, and reads its own in the next frame that makes nothing else.
class TextureCache {
 public:
  /// Serves pictures for renderer (which must outlive the cache) from the content folder,
  /// keeping SVG rasters on disk as disk says. The renderer may come later (attach): until then
  /// pictures can be wanted and loaded, not drawn.
  TextureCache(SDL_Renderer* renderer, Resources& resources, Log& log, RasterCacheDef disk = {});
  /// Gives the cache its renderer.
  void attach(SDL_Renderer* renderer) { renderer_ = renderer; }

  /// Starts a frame drawn on an output of w x h pixels; forgets rasters no longer drawn.
  void beginFrame(int w, int h);
  /// Says that image will be drawn at w x h output pixels this frame.
  void want(std::string_view image, float w, float h);
  /// Rasterises what was wanted into plain pictures; needs no renderer, so it may run on another
  /// thread while nothing else uses the cache (or the resources).
  void loadWanted() { rasteriser_.run(); }
  /// Makes every raster wanted this frame that is not cached yet.
  void rasteriseWanted();
  /// Writes one raster made in an earlier frame to the disk cache; call once a frame, after it
  /// is shown. The first call after a frame that made rasters writes none: that frame was long.
  void writeKept();
  /// Writes every raster still waiting for the disk cache, now.
  void writeAllKept() { rasteriser_.writeKept(rasteriser_.unwritten()); }
  /// Rasters made and not yet written to the disk cache.
  size_t unwritten() const { return rasteriser_.unwritten(); }
  /// The texture to draw image at w x h output pixels (made now when it was not wanted), or
  /// null when it cannot be loaded (said once in the log). The cache owns the texture; it stays
  /// valid until the next beginFrame or trim.
  SDL_Texture* get(std::string_view image, float w, float h);
  /// The colour of a picture that is one colour all over (a shade), which is drawn as a plain
  /// rectangle and never rasterised; nullopt for any other picture. Only pictures whose own
  /// size is at most kFlatCheckPixels are looked at.
  std::optional<SDL_Color> flatColour(std::string_view image);
  /// Pictures this small (width times height) are checked for being one colour all over.
  static constexpr int kFlatCheckPixels = 64 * 64;
  /// Rasters this large (width times height) are made quick first, where the disk says so: a
  /// first visit's main menu has its buttons too at their quick size in its first frame.
  static constexpr int kQuickPixels = 128 * 128;
  /// Lets go of every raster not drawn this frame (the scene before the one on screen).
  void trim();
  /// Lets go of every raster (the graphics device was reset).
  void clear();
  /// The SVG pictures made so far, read from the disk cache or rasterised.
  Rasteriser::Counts rasterCounts() const { return rasteriser_.counts(); }
  /// Number of rasters held.
  size_t rasterCount() const;
  /// True when an SVG drawn last frame was drawn from a raster of another size than it was
  /// drawn at (it grew into place): once its size holds still, a sharp raster replaces it.
  bool sharpening() const;
  /// True while a picture is drawn from a quick raster whose own is still being made.
  bool sharpeningLater() const { return rasteriser_.later() > 0; }

 private:
  struct Raster {
    RasterSize size;
    TexturePtr texture;
    uint64_t lastUsed;
    RasterSize served, servedBefore;  // the largest size drawn this frame and the frame before
    uint64_t steadySince;             // since when it has been drawn at the same size
    RasterSize standsFor{};           // a quick raster: the size it is drawn for, until made
  };
  struct Entry {
    PictureSource source;
    std::vector<Raster> rasters;
    std::optional<SDL_Color> flat;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  Entry& entry(std::string_view image);
  RasterSize sizeFor(const Entry& e, float w, float h) const;
  Raster* cached(Entry& e, RasterSize size);
  std::optional<RasterSize> toMake(Entry& e, RasterSize want);
  bool growing(const Entry& e, RasterSize want) const;
  Raster* upload(Entry& e, RasterSize size, const SurfacePtr& surface);

  SDL_Renderer* renderer_;
  Resources& resources_;
  Log& log_;
  std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
  Rasteriser rasteriser_;
  std::vector<RasterSize> sizes_;  // scratch for pickRaster
  uint64_t frame_ = 0;
  bool madeNew_ = false;  // rasterised since writeKept last ran
  int outW_ = 0, outH_ = 0;
  bool quick_ = false;  // large pictures missing from the disk cache come quick first
};

}  // namespace cake::sdl
