#include "platform/sdl/SvgSizing.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>

namespace cake::sdl {

namespace {

int stepUp(float pixels) {
  if (!(pixels > 0)) return kRasterStep;
  if (pixels >= kMaxRasterSide) return kMaxRasterSide;
  // A hair of slack so float noise on an exact step does not add a whole step.
  int steps = static_cast<int>(std::ceil(pixels / kRasterStep - 1e-3f));
  return std::clamp(steps * kRasterStep, kRasterStep, kMaxRasterSide);
}

std::string number(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

RasterSize svgRasterSize(Vec2 drawn) {
  return {stepUp(std::fabs(drawn.x)), stepUp(std::fabs(drawn.y))};
}

RasterSize grownRaster(RasterSize want) {
  return svgRasterSize({static_cast<float>(want.w) * 1.5f, static_cast<float>(want.h) * 1.5f});
}

int pickRaster(const std::vector<RasterSize>& have, RasterSize want) {
  int best = -1;
  for (size_t i = 0; i < have.size(); ++i) {
    RasterSize s = have[i];
    if (s.w < want.w || s.h < want.h || s.w > 2 * want.w || s.h > 2 * want.h) continue;
    if (best < 0 || s.w * s.h < have[size_t(best)].w * have[size_t(best)].h) best = int(i);
  }
  return best;
}

std::vector<RasterBand> rasterBands(RasterSize size, int most) {
  int count = std::clamp(size.h / kMinBandRows, 1, std::max(most, 1));
  std::vector<RasterBand> out;
  for (int i = 0, y = 0; i < count; ++i) {
    int end = static_cast<int>(static_cast<long long>(size.h) * (i + 1) / count);
    out.push_back({y, end - y});
    y = end;
  }
  return out;
}

std::string svgSizedTo(std::string_view svg, Vec2 natural, RasterSize size, RasterBand band) {
  size_t open = svg.find("<svg");
  size_t close = open == std::string_view::npos ? open : svg.find('>', open);
  if (close == std::string_view::npos) return std::string(svg);
  std::string root(svg.substr(open + 4, close - open - 4));
  // The picture's own frame: its viewBox, else its own size.
  float vb[4] = {0, 0, natural.x, natural.y};
  static const std::regex viewBox(R"re(\sviewBox\s*=\s*["']([^"']*)["'])re");
  if (std::smatch m; std::regex_search(root, m, viewBox)) {
    std::string values = m[1].str();
    std::replace(values.begin(), values.end(), ',', ' ');
    std::istringstream in(values);
    float v[4];
    if (in >> v[0] >> v[1] >> v[2] >> v[3]) std::copy(v, v + 4, vb);
  }
  static const std::regex sizing(
      R"re(\s(width|height|preserveAspectRatio|viewBox)\s*=\s*("[^"]*"|'[^']*'))re");
  root = std::regex_replace(root, sizing, "");
  if (band.rows <= 0) band = {0, size.h};
  float unitsPerRow = size.h > 0 ? vb[3] / static_cast<float>(size.h) : 0;
  std::string added = " width=\"" + std::to_string(size.w) + "\" height=\"" +
                      std::to_string(band.rows) + "\" preserveAspectRatio=\"none\" viewBox=\"" +
                      number(vb[0]) + " " + number(vb[1] + unitsPerRow * band.y) + " " +
                      number(vb[2]) + " " + number(unitsPerRow * band.rows) + "\"";
  std::string out(svg.substr(0, open + 4));
  out += added;
  out += root;
  out += svg.substr(close);
  return out;
}

}  // namespace cake::sdl
