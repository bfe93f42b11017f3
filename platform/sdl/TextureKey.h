#pragma once

#include <vector>

#include "platform/Math.h"

namespace cake::sdl {

/// Rasters are made in steps of this many pixels so a picture that grows or shrinks a little
/// reuses what is cached.
inline constexpr int kRasterStep = 8;
/// No raster is made larger than this on its longest side.
inline constexpr int kMaxRasterSide = 4096;

/// The longest side, in pixels, at which an SVG of its own size `natural` is rasterised to be
/// drawn at `drawn` pixels. The picture keeps its shape, so the axis stretched most decides;
/// rounded up to a step of kRasterStep, within [kRasterStep, kMaxRasterSide].
int svgRasterSide(Vec2 drawn, Vec2 natural);

/// Which cached raster (by longest side) serves a wanted side: the smallest that is at least
/// as large and at most twice as large, so drawing only ever scales down a little. -1 when none.
int pickRaster(const std::vector<int>& sides, int want);

}  // namespace cake::sdl
