#include "platform/sdl/TextureKey.h"

#include <algorithm>
#include <cmath>

namespace cake::sdl {

int svgRasterSide(Vec2 drawn, Vec2 natural) {
  float longest = std::max(natural.x, natural.y);
  float stretch = 0;
  if (natural.x > 0) stretch = std::max(stretch, std::fabs(drawn.x) / natural.x);
  if (natural.y > 0) stretch = std::max(stretch, std::fabs(drawn.y) / natural.y);
  float side = longest * stretch;
  if (!(side > 0) || !std::isfinite(side)) return kRasterStep;
  if (side >= kMaxRasterSide) return kMaxRasterSide;
  // A hair of slack so float noise on an exact step does not add a whole step.
  int steps = static_cast<int>(std::ceil(side / kRasterStep - 1e-3f));
  return std::clamp(steps * kRasterStep, kRasterStep, kMaxRasterSide);
}

int pickRaster(const std::vector<int>& sides, int want) {
  int best = -1;
  for (size_t i = 0; i < sides.size(); ++i) {
    int s = sides[i];
    if (s < want || s > 2 * want) continue;
    if (best < 0 || s < sides[static_cast<size_t>(best)]) best = static_cast<int>(i);
  }
  return best;
}

}  // namespace cake::sdl
