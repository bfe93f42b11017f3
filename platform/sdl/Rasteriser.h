#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/SdlPtr.h"
#include "platform/sdl/SvgSizing.h"

namespace cake::sdl {

/// A picture file as the rasteriser reads it.
struct PictureSource {
  std::string file;  ///< empty: missing or unreadable
  bool svg = false;
  std::string text;  ///< an SVG's source
  Vec2 natural;      ///< the picture's own size in pixels
};

/// Makes plain pictures (surfaces) of SVG and PNG files, several at a time: a large SVG is cut
/// into bands rasterised on separate threads. Pictures come in kFormat, the renderers' own, so
/// making textures of them is a plain copy. Needs no renderer and no display.
class Rasteriser {
 public:
  /// Threads used at the most.
  static constexpr unsigned kMaxThreads = 8;
  /// The pixel format pictures are made in.
  static constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

  /// A picture made: the source (owned by the caller) and its size; null surface on failure.
  struct Made {
    const PictureSource* source;
    RasterSize size;
    SurfacePtr surface;
  };

  /// Makes a rasteriser. Make it on the main thread, before SDL is used on any other.
  Rasteriser();

  /// Rasterises one picture now, on this thread (a PNG at its own size), in kFormat.
  static SurfacePtr rasterise(const PictureSource& source, RasterSize size, RasterBand band = {});

  /// Asks for source at size; asking again for the same one changes nothing. The source must
  /// stay in place until the picture is taken.
  void add(const PictureSource& source, RasterSize size);
  /// Rasterises everything asked for and not made yet.
  void run();
  /// Hands over the pictures asked for, in that order, and forgets them (null when not made).
  std::vector<Made> take();
  /// Forgets everything asked for.
  void clear() {
    jobs_.clear();
    made_.clear();
  }

 private:
  struct Job {
    const PictureSource* source;
    RasterSize size;
    RasterBand band;
    SurfacePtr surface;
  };
  static SurfacePtr band(const PictureSource& source, RasterSize size, RasterBand band);
  static bool drawBand(const Job& job, SDL_Surface* whole);
  template <class F>
  static void onThreads(size_t count, F&& fn);

  std::vector<Job> jobs_;  // a picture's bands are consecutive
  std::vector<Made> made_;
};

}  // namespace cake::sdl
