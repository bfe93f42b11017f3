#include "platform/sdl/TextureCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/FileBytes.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/sdl/Digest.h"

namespace cake::sdl {

namespace {
// A raster not drawn for this many frames is let go.
constexpr uint64_t kKeepFrames = 300;
// A picture drawn at one size for this many frames gets a raster of exactly that size.
constexpr uint64_t kSettleFrames = 20;

bool endsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

RasterSize larger(RasterSize a, RasterSize b) {
  return {std::max(a.w, b.w), std::max(a.h, b.h)};
}
bool covers(RasterSize a, RasterSize b) {
  return a.w >= b.w && a.h >= b.h;
}

// True when svg names two colours or more (#rgb to #rrggbbaa): such a picture is taken to be
// no shade without rasterising it to look.
bool namesColours(std::string_view svg) {
  std::string_view seen;
  for (size_t at = svg.find('#'); at != std::string_view::npos; at = svg.find('#', at + 1)) {
    size_t end = at + 1;
    while (end < svg.size() && std::isxdigit(static_cast<unsigned char>(svg[end]))) ++end;
    std::string_view colour = svg.substr(at + 1, end - at - 1);
    if (colour.size() < 3 || colour.size() > 8) continue;
    if (seen.empty())
      seen = colour;
    else if (colour != seen)
      return true;
  }
  return false;
}

// The one colour of a small SVG drawn at its own size when every pixel has it: such a picture
// (a shade) looks the same at any size, so it is drawn as a plain rectangle instead of a
// stretched raster the size of the screen.
std::optional<SDL_Color> flatColourOf(const PictureSource& source) {
  RasterSize size{static_cast<int>(std::ceil(source.natural.x)),
                  static_cast<int>(std::ceil(source.natural.y))};
  if (!source.svg || size.w < 1 || size.h < 1 || size.w * size.h > TextureCache::kFlatCheckPixels ||
      namesColours(source.text))
    return std::nullopt;
  SurfacePtr s = Rasteriser::rasterise(source, size);
  if (!s || SDL_LockSurface(s.get()) != 0) return std::nullopt;
  const auto* first = static_cast<const Uint32*>(s->pixels);
  bool flat = true;
  for (int y = 0; y < s->h && flat; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    flat = std::all_of(row, row + s->w, [&](Uint32 p) { return p == *first; });
  }
  SDL_Color c{};
  SDL_GetRGBA(*first, s->format, &c.r, &c.g, &c.b, &c.a);
  SDL_UnlockSurface(s.get());
  return flat ? std::optional(c) : std::nullopt;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, Resources& resources, Log& log,
                           RasterCacheDef disk)
    : renderer_(renderer),
      resources_(resources),
      log_(log),
      rasteriser_(disk),
      quick_(disk.quickWhenMissing) {
  IMG_Init(IMG_INIT_PNG);  // once here, not from the loading threads
}

void TextureCache::beginFrame(int w, int h) {
  ++frame_;
  bool resized = w != outW_ || h != outH_;
  outW_ = w;
  outH_ = h;
  if (resized) rasteriser_.clear();
  for (auto& [name, e] : entries_) {
    // A picture on screen keeps only the rasters it was drawn with last frame.
    bool shown = std::any_of(e.rasters.begin(), e.rasters.end(),
                             [&](const Raster& r) { return r.lastUsed + 1 == frame_; });
    bool svg = e.source.svg;  // a named copy: not every compiler lets a lambda take a binding
    std::erase_if(e.rasters, [&](const Raster& r) {
      return (resized && svg) || frame_ - r.lastUsed > kKeepFrames ||
             (shown && r.lastUsed + 1 < frame_);
    });
    for (Raster& r : e.rasters) {
      if (!(r.served == r.servedBefore)) r.steadySince = frame_;
      r.servedBefore = r.served;
      r.served = {};
    }
  }
}

void TextureCache::trim() {
  for (auto& [name, e] : entries_)
    std::erase_if(e.rasters, [&](const Raster& r) { return r.lastUsed != frame_; });
}

void TextureCache::clear() {
  rasteriser_.clear();
  for (auto& [name, e] : entries_) e.rasters.clear();
}

bool TextureCache::sharpening() const {
  for (const auto& [name, e] : entries_) {
    if (!e.source.svg) continue;
    for (const Raster& r : e.rasters)
      if (r.lastUsed == frame_ && !(r.size == r.served)) return true;
  }
  return false;
}

size_t TextureCache::rasterCount() const {
  size_t n = 0;
  for (auto& [name, e] : entries_) n += e.rasters.size();
  return n;
}

TextureCache::Entry& TextureCache::entry(std::string_view image) {
  if (auto it = entries_.find(image); it != entries_.end()) return it->second;
  Entry e;
  std::string path(image);
  // The resources say once in the log when a picture is missing.
  auto natural = resources_.imageSize(path, log_);
  auto file = resources_.imageFile(path);
  if (natural && file) {
    e.source.file = *file;
    e.source.svg = endsWith(*file, ".svg");
    e.source.natural = *natural;
    if (e.source.svg) {
      e.source.text = readFileBytes(*file).value_or(std::string());
      e.source.digest = digest64(e.source.text.data(), e.source.text.size());
      e.flat = flatColourOf(e.source);
    }
  }
  return entries_.emplace(std::move(path), std::move(e)).first->second;
}

RasterSize TextureCache::sizeFor(const Entry& e, float w, float h) const {
  if (!e.source.svg)
    return {static_cast<int>(e.source.natural.x), static_cast<int>(e.source.natural.y)};
  return svgRasterSize({w, h});
}

TextureCache::Raster* TextureCache::cached(Entry& e, RasterSize size) {
  sizes_.clear();
  for (const Raster& r : e.rasters) sizes_.push_back(r.size);
  int pick = e.source.svg ? pickRaster(sizes_, size) : (e.rasters.empty() ? -1 : 0);
  if (pick >= 0) return &e.rasters[static_cast<size_t>(pick)];
  // A quick raster serves the size it stands in for until that is made.
  for (Raster& r : e.rasters)
    if (r.standsFor == size) return &r;
  return nullptr;
}

std::optional<RasterSize> TextureCache::toMake(Entry& e, RasterSize want) {
  if (Raster* r = cached(e, want)) {
    if (r->standsFor == want) return std::nullopt;  // its own is on the way
    // Held still at a size it was not made for: now one of exactly that size.
    bool settled = e.source.svg && frame_ - r->steadySince >= kSettleFrames &&
                   covers(r->servedBefore, want) && !(r->size == r->servedBefore);
    if (settled) return r->servedBefore;
    return std::nullopt;
  }
  if (!e.source.svg) return want;
  return growing(e, want) ? grownRaster(want) : want;
}

bool TextureCache::growing(const Entry& e, RasterSize want) const {
  return std::any_of(e.rasters.begin(), e.rasters.end(), [&](const Raster& r) {
    return r.lastUsed + 1 >= frame_ && !covers(r.size, want);
  });
}

std::optional<SDL_Color> TextureCache::flatColour(std::string_view image) {
  return entry(image).flat;
}

void TextureCache::want(std::string_view image, float w, float h) {
  Entry& e = entry(image);
  if (e.source.file.empty() || e.flat) return;
  RasterSize size = sizeFor(e, w, h);
  // A raster for a passing size of a growing picture is not kept for the next start.
  auto make = toMake(e, size);
  if (!make) return;
  bool held = !growing(e, size);
  bool quick = quick_ && held && long(make->w) * make->h >= kQuickPixels;
  rasteriser_.add(e.source, *make, held, quick);
}

void TextureCache::rasteriseWanted() {
  auto made = [&] { return rasteriser_.counts().rasterised + rasteriser_.counts().fromCache; };
  uint64_t before = made();
  rasteriser_.run();
  // A quick raster's own comes a band at a time (or read whole), in frames that made nothing
  // else: not in the frame that made the quick one.
  if (made() == before) rasteriser_.stepLater();
  if (std::string why = rasteriser_.takeCacheProblem(); !why.empty())
    log_.info("pictures are rasterised at every start: " + why);
  // Textures belong to the renderer's thread: made here.
  for (Rasteriser::Made& m : rasteriser_.take()) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const auto& kv) { return &kv.second.source == m.source; });
    Raster* r = it != entries_.end() ? upload(it->second, m.size, m.surface) : nullptr;
    if (r && m.quick) r->standsFor = m.standsFor;
    madeNew_ = madeNew_ || m.fresh;
    rasteriser_.keepOnDisk(std::move(m));
  }
}

void TextureCache::writeKept() {
  if (std::exchange(madeNew_, false)) return;
  rasteriser_.writeKept(1);
}

TextureCache::Raster* TextureCache::upload(Entry& e, RasterSize size, const SurfacePtr& surface) {
  SDL_Texture* t =
      surface && renderer_ ? SDL_CreateTextureFromSurface(renderer_, surface.get()) : nullptr;
  if (!t) {
    log_.error("cannot draw image " + e.source.file + ": " + SDL_GetError());
    e.source.file.clear();  // said once; drawn as nothing from now on
    e.rasters.clear();
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  e.rasters.push_back({size, TexturePtr(t), frame_, {}, {}, frame_});
  return &e.rasters.back();
}

SDL_Texture* TextureCache::get(std::string_view image, float w, float h) {
  Entry& e = entry(image);
  if (e.source.file.empty()) return nullptr;
  RasterSize want = sizeFor(e, w, h);
  Raster* r = cached(e, want);
  if (!r) {
    RasterSize size = toMake(e, want).value_or(want);
    r = upload(e, size, Rasteriser::rasterise(e.source, size));
    if (!r) return nullptr;
  }
  r->lastUsed = frame_;
  r->served = larger(r->served, want);
  return r->texture.get();
}

}  // namespace cake::sdl
