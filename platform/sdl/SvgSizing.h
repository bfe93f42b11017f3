#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace cake::sdl {

/// Rasters are made in steps of this many pixels so a picture that grows or shrinks a little
/// reuses what is cached.
inline constexpr int kRasterStep = 8;
/// No raster is made larger than this on either side.
inline constexpr int kMaxRasterSide = 4096;

/// A raster's size in pixels.
struct RasterSize {
  int w = 0, h = 0;
  friend bool operator==(RasterSize, RasterSize) = default;
};

/// The size an SVG is rasterised at to be drawn at `drawn` pixels: each side rounded up to a
/// step of kRasterStep, within [kRasterStep, kMaxRasterSide].
RasterSize svgRasterSize(Vec2 drawn);

/// The raster made for a picture growing on screen (a pop-in): half as large again as wanted,
/// so the next few frames reuse it instead of rasterising again.
RasterSize grownRaster(RasterSize want);

/// Which cached raster serves a wanted size: the smallest that is, on each side, at least as
/// large and at most twice as large, so drawing only ever scales down a little. -1 when none.
int pickRaster(const std::vector<RasterSize>& have, RasterSize want);

/// Rows [y, y + rows) of a raster.
struct RasterBand {
  int y = 0, rows = 0;
};

/// Splits a raster's rows into up to `most` bands of at least kMinBandRows rows each, so a large
/// picture is rasterised on several threads at once. A small picture is one band.
std::vector<RasterBand> rasterBands(RasterSize size, int most);
/// Bands are never thinner than this.
inline constexpr int kMinBandRows = 64;

/// The SVG's text with its root sized to `size` and the picture stretched to fill it (its own
/// viewBox, or one made from its natural size), so it rasterises at exactly that size even when
/// drawn wider or taller than its own shape. With a band, only those rows of that raster are
/// shown. A viewBox that is not four numbers with a positive width and height counts as none.
/// Text without an <svg> root, or whose root tag is not a list of quoted attributes closed by
/// '>', is returned as it is.
std::string svgSizedTo(std::string_view svg, Vec2 natural, RasterSize size, RasterBand band = {});

}  // namespace cake::sdl
