#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/RasterCache.h"
#include "platform/sdl/SdlPtr.h"
#include "platform/sdl/SvgSizing.h"

namespace cake::sdl {

/// A picture file as the rasteriser reads it.
struct PictureSource {
  std::string file;  ///< empty: missing or unreadable
  bool svg = false;
  std::string text;     ///< an SVG's source
  uint64_t digest = 0;  ///< digest64 of the SVG's source
  Vec2 natural;         ///< the picture's own size in pixels
};

/// The renderers' own pixel format. A page's WebGL renderer takes the SVG rasteriser's byte
/// order as it is, with no pass to reorder every pixel.
#ifdef __EMSCRIPTEN__
inline constexpr Uint32 kPictureFormat = SDL_PIXELFORMAT_ABGR8888;
#else
inline constexpr Uint32 kPictureFormat = SDL_PIXELFORMAT_ARGB8888;
#endif

/// Makes plain pictures (surfaces) of SVG and PNG files, several at a time: a large SVG is cut
/// into bands rasterised on separate threads. Pictures come in kFormat, the renderers' own, so
/// making textures of them is a plain copy. An SVG raster kept in the disk cache from an earlier
/// start is read instead of rasterised. A new one handed back (keepOnDisk) is written there
/// later, a few at a time, so the frame that needed it is not kept waiting; whatever is left
/// unwritten is written when the rasteriser goes. A picture asked for quick and not kept on disk
/// is made at a part of its size at once (half, or less on a screen of many pixels: the cache's
/// quickScale), and at its own size later, a band at a time (stepLater). A large one
/// (kQuickFromDiskPixels) is kept at both sizes, comes from the quick one when that is kept,
/// and its own size later, in one step, from the disk too: a second start's first frame reads
/// and uploads a quarter of the pixels of its large pictures, or fewer. Needs no renderer and
/// no display.
class Rasteriser {
 public:
  /// Threads used at the most.
  static constexpr unsigned kMaxThreads = 8;
  /// The pixel format pictures are made in.
  static constexpr Uint32 kFormat = kPictureFormat;

  /// A picture made: the source (owned by the caller) and its size; null surface on failure.
  struct Made {
    const PictureSource* source;
    RasterSize size;
    SurfacePtr surface;
    bool keep = true;    ///< kept in the disk cache once made
    bool fresh = false;  ///< rasterised now, not read from the disk cache
    /// Made at its quick size, standing in for standsFor until that is made (stepLater).
    bool quick = false;
    RasterSize standsFor{};
  };

  /// Makes a rasteriser keeping SVG rasters in cache's folder (none: nothing kept). Make it on
  /// the main thread, before SDL is used on any other.
  explicit Rasteriser(RasterCacheDef cache = {});
  /// The part of its size a quick picture is made at where the screen holds pixelsPerUnit
  /// pixels for each unit of the window (a page's CSS pixel): half, and on a screen of more
  /// than two, one pixel a unit, which is as sharp as a screen of one pixel a unit shows it.
  static float quickScaleFor(float pixelsPerUnit);
  /// Writes the rasters still waiting for the disk cache.
  ~Rasteriser();
  Rasteriser(const Rasteriser&) = delete;
  Rasteriser& operator=(const Rasteriser&) = delete;

  /// A new w x h surface in kFormat whose pixels are left as they are, for one about to be
  /// written whole (clearing a large one first costs as much as reading it); null on failure.
  static SurfacePtr surfaceToFill(int w, int h);
  /// Rasterises one picture now, on this thread (a PNG at its own size), in kFormat.
  static SurfacePtr rasterise(const PictureSource& source, RasterSize size, RasterBand band = {});

  /// Asks for source at size; asking again for the same one changes nothing. The source must
  /// stay in place until the picture is taken. Made anew, it may be kept in the disk cache
  /// (keepOnDisk) unless keep is false (a size the picture only passes through). A quick SVG
  /// comes at its quick size now (from the disk cache, else made) and whole later (stepLater),
  /// unless only its whole size is in the disk cache.
  void add(const PictureSource& source, RasterSize size, bool keep = true, bool quick = false);
  /// Rasterises everything asked for and not made yet.
  void run();
  /// Hands over the pictures asked for, in that order, then those finished by stepLater, and
  /// forgets them (null when not made).
  std::vector<Made> take();
  /// Reads from the disk cache, or else rasterises one band of, the oldest picture a quick one
  /// stands in for; once it is whole, take() hands it over. False when none waits.
  bool stepLater();
  /// Pictures a quick one stands in for, not made yet.
  size_t later() const { return later_.size(); }
  /// Takes back a picture made by take(), once its caller is done with it: a fresh SVG raster
  /// to keep waits to be written to the disk cache; anything else is let go.
  void keepOnDisk(Made made);
  /// Writes at most `most` of the rasters waiting for the disk cache, those made first first.
  void writeKept(size_t most);
  /// Rasters waiting to be written to the disk cache.
  size_t unwritten() const { return unwritten_.size(); }
  /// How many SVG pictures were read from the disk cache and how many were rasterised.
  struct Counts {
    uint64_t fromCache = 0;
    uint64_t rasterised = 0;
  };
  /// The pictures made so far, by where they came from.
  Counts counts() const { return counts_; }
  /// Why the disk cache stopped keeping rasters, said once (then empty).
  std::string takeCacheProblem() { return cache_.takeProblem(); }
  /// Forgets everything asked for.
  void clear() {
    jobs_.clear();
    made_.clear();
    later_.clear();
  }
  /// Quick pictures this large (width times height, at their own size) are kept at their quick
  /// size too, and read from it first: a second start's backdrop and popups. Smaller ones are read
  /// at their own size at once, so that a second start's menu is soft for a frame or two only.
  static constexpr long kQuickFromDiskPixels = 512 * 512;
  /// Bands a picture made later is cut into are never thinner than this: about a frame's work.
  static constexpr int kLaterBandRows = 128;

 private:
  struct Job {
    const PictureSource* source;
    RasterSize size;
    RasterBand band;
    SurfacePtr surface;
    bool keep;
    bool quick = false;
    bool skip = false;  // a band of a picture made quick instead
  };
  struct Later {
    const PictureSource* source;
    RasterSize size;
    bool keep;
    std::vector<RasterBand> bands;
    size_t next = 0;
    SurfacePtr surface;
    bool onDisk = false;  // its quick one came from the disk cache: looked for there first
  };
  static SurfacePtr band(const PictureSource& source, RasterSize size, RasterBand band);
  RasterSize quickSize(RasterSize size) const;
  static bool drawBand(const Job& job, SDL_Surface* whole);
  std::vector<size_t> startPictures();
  void fromCache(size_t first, const std::vector<size_t>& pictureOf);
  bool laterFromDisk(Later& l);
  void makeQuick(size_t first, const std::vector<size_t>& pictureOf,
                 const std::vector<bool>& fresh);
  void rasteriseBands(size_t first, const std::vector<size_t>& pictureOf,
                      const std::vector<bool>& fresh);
  template <class F>
  static void onThreads(size_t count, F&& fn);

  std::vector<Job> jobs_;  // a picture's bands are consecutive
  std::vector<Made> made_;
  std::vector<Later> later_;  // oldest first
  struct Unwritten {
    uint64_t key;
    SurfacePtr surface;
  };
  std::vector<Unwritten> unwritten_;
  float quickScale_;
  RasterCache cache_;
  Counts counts_;
};

}  // namespace cake::sdl
