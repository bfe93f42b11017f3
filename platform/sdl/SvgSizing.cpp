#include "platform/sdl/SvgSizing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/FloatParse.h"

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

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// One attribute of the root tag: the span it takes with the one space before it, and its value.
struct Attribute {
  size_t begin, end;
  std::string_view name, value;
};

// The root tag "<svg ...>" read as a list of name="value" or name='value' attributes.
struct RootTag {
  size_t end;  // the position of its closing '>' in the text
  std::vector<Attribute> attributes;
};

// Reads the root tag whose "<svg" starts at open; nothing when what follows is not a plain list
// of quoted attributes closed by '>' (an unquoted value, a lone name, a quote left open).
std::optional<RootTag> readRootTag(std::string_view svg, size_t open) {
  RootTag tag;
  size_t i = open + 4;
  for (;;) {
    size_t space = i;
    while (i < svg.size() && isSpace(svg[i])) ++i;
    if (i >= svg.size()) return std::nullopt;
    if (svg[i] == '>' || svg.compare(i, 2, "/>") == 0) {
      tag.end = svg[i] == '>' ? i : i + 1;
      return tag;
    }
    if (i == space) return std::nullopt;  // "<svgx" or two attributes run together
    size_t name = i;
    while (i < svg.size() && !isSpace(svg[i]) && svg[i] != '=' && svg[i] != '>' && svg[i] != '/')
      ++i;
    std::string_view attrName = svg.substr(name, i - name);
    while (i < svg.size() && isSpace(svg[i])) ++i;
    if (attrName.empty() || i >= svg.size() || svg[i] != '=') return std::nullopt;
    ++i;
    while (i < svg.size() && isSpace(svg[i])) ++i;
    if (i >= svg.size() || (svg[i] != '"' && svg[i] != '\'')) return std::nullopt;
    size_t close = svg.find(svg[i], i + 1);
    if (close == std::string_view::npos) return std::nullopt;
    tag.attributes.push_back({name - 1, close + 1, attrName, svg.substr(i + 1, close - i - 1)});
    i = close + 1;
  }
}

// A viewBox value: exactly four numbers apart by spaces or commas, with a positive width and
// height; nothing otherwise.
std::optional<std::array<float, 4>> readViewBox(std::string_view text) {
  std::array<float, 4> v{};
  size_t count = 0, i = 0;
  for (;;) {
    while (i < text.size() && (isSpace(text[i]) || text[i] == ',')) ++i;
    if (i >= text.size()) break;
    if (count == v.size()) return std::nullopt;
    const char* end = parseFloat(text.data() + i, text.data() + text.size(), v[count]);
    if (!end) return std::nullopt;
    i = static_cast<size_t>(end - text.data());
    ++count;
  }
  if (count != v.size() || !(v[2] > 0) || !(v[3] > 0)) return std::nullopt;
  return v;
}

bool isSizing(std::string_view name) {
  return name == "width" || name == "height" || name == "preserveAspectRatio" || name == "viewBox";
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
  std::optional<RootTag> tag;
  if (open != std::string_view::npos) tag = readRootTag(svg, open);
  if (!tag) return std::string(svg);
  // The picture's own frame: its viewBox, else its own size. The root keeps every attribute
  // but those that size it.
  std::array<float, 4> vb{0, 0, natural.x, natural.y};
  std::string kept;
  size_t from = open + 4;
  for (const Attribute& a : tag->attributes) {
    if (!isSizing(a.name)) continue;
    if (a.name == "viewBox")
      if (auto v = readViewBox(a.value)) vb = *v;
    kept += svg.substr(from, a.begin - from);
    from = a.end;
  }
  kept += svg.substr(from, tag->end - from);
  if (band.rows <= 0) band = {0, size.h};
  float unitsPerRow = size.h > 0 ? vb[3] / static_cast<float>(size.h) : 0;
  std::string out(svg.substr(0, open + 4));
  out += " width=\"" + std::to_string(size.w) + "\" height=\"" + std::to_string(band.rows) +
         "\" preserveAspectRatio=\"none\" viewBox=\"" + number(vb[0]) + " " +
         number(vb[1] + unitsPerRow * band.y) + " " + number(vb[2]) + " " +
         number(unitsPerRow * band.rows) + "\"";
  out += kept;
  out += svg.substr(tag->end);
  return out;
}

}  // namespace cake::sdl
