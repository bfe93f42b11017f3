#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/sdl/SdlPtr.h"
#include "platform/sdl/SvgSizing.h"

namespace cake::sdl {

/// Where rasters are kept between starts and how much room they may take.
struct RasterCacheDef {
  std::string folder;               ///< empty: nothing is kept on disk
  uint64_t maxBytes = 96ull << 20;  ///< the folder's rasters are kept under this
  /// A raster read marks its file used, so a full folder drops the rasters used longest ago,
  /// once its last mark is older than this (zero: at every read). Where a marked file is copied
  /// out again whole (a page's IndexedDB), a day: no start of the same day copies anything.
  std::chrono::seconds remarkAfter{0};
  /// Called on the thread that accounts writes whenever rasters were written, dropped or
  /// marked used (the page copies the folder out then); may be empty.
  std::function<void()> changed = {};
  /// A picture larger than an icon not kept here is first drawn from a raster of a part of its
  /// size (quickScale), and made sharp a band a frame after (a page, which rasterises on the
  /// frame's own thread); a large one is kept at both sizes, and a later start draws it first
  /// from the quick one too.
  bool quickWhenMissing = false;
  /// The part of its size a quick raster is made at (Rasteriser::quickScaleFor).
  float quickScale = 0.5f;
};

/// Rasterised pictures kept on disk between starts, so a second start need not rasterise them
/// again. A raster is found by its key (the picture's bytes and its pixel size) in a file of its
/// own: a header (magic, version, key, size, length, checksum), then the pixels in the
/// rasteriser's format, as runs (PixelRuns.h). A file that is damaged, cut short or not ours is
/// never trusted: it is removed and the picture made anew. A raster is written under a temporary
/// name, then renamed into place. The folder stays under its bound by dropping the rasters used
/// longest ago; only the cache's own files are ever removed. Loads and writes of different keys may
/// run on several threads at once; account() runs on one.
class RasterCache {
 public:
  /// Changes whenever the file layout or the way pictures are rasterised changes.
  static constexpr uint32_t kVersion = 2;
  /// The size of a file's header in bytes.
  static constexpr size_t kHeaderBytes = 48;

  /// What writing a raster came to.
  struct Written {
    uint64_t bytes = 0;   ///< the file's size; 0 when nothing was written
    std::string problem;  ///< why the folder cannot be written, when it cannot
  };

  /// A cache in def's folder (made when first written); no folder: a cache that keeps nothing.
  explicit RasterCache(RasterCacheDef def = {});

  /// True when rasters are looked for and kept on disk.
  bool enabled() const { return !def_.folder.empty(); }
  /// The key of the raster of a picture whose bytes digest to content, at size.
  static uint64_t key(uint64_t content, RasterSize size);
  /// The file the raster of key is kept in.
  std::string fileOf(uint64_t key) const;

  /// The raster kept under key, of exactly size, in a surface owned by the caller; null when
  /// there is none to trust (a file failing a check is removed).
  SurfacePtr load(uint64_t key, RasterSize size) const;
  /// Writes surface (in the rasteriser's format) under key, replacing what was there.
  Written write(uint64_t key, const SDL_Surface& surface) const;
  /// Takes note of a write: the first problem stops further writes, the first write drops the
  /// rasters of earlier builds, and a folder grown past its bound loses its rasters used
  /// longest ago.
  void account(const Written& written);
  /// Tells of the marks that reads made since the last call (on the thread that accounts
  /// writes, after the reads).
  void accountReads();
  /// True while rasters may still be written.
  bool writable() const { return enabled() && writable_; }
  /// Why writing stopped, said once (then empty).
  std::string takeProblem();

 private:
  // Rasters an earlier build kept (another version or format) are never read again: they go.
  void dropStale();
  uint64_t shrinkTo(uint64_t bytes);

  RasterCacheDef def_;
  bool writable_ = true;
  bool counted_ = false;  // held_ is known
  uint64_t held_ = 0;     // bytes of rasters in the folder
  std::string problem_;
  mutable std::atomic<bool> remarked_{false};  // a read marked a file used
};

}  // namespace cake::sdl
