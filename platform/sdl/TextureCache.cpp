#include "platform/sdl/TextureCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace cake::sdl {

namespace {
// A raster not drawn for this many frames is let go.
constexpr uint64_t kKeepFrames = 300;
constexpr unsigned kMaxThreads = 8;

bool endsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string readAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, Resources& resources, Log& log)
    : renderer_(renderer), resources_(resources), log_(log) {
  IMG_Init(IMG_INIT_PNG);  // once here, not from the loading threads
}

void TextureCache::beginFrame(int w, int h) {
  ++frame_;
  bool resized = w != outW_ || h != outH_;
  outW_ = w;
  outH_ = h;
  if (resized) jobs_.clear();
  for (auto& [name, e] : entries_)
    std::erase_if(e.rasters, [&](const Raster& r) {
      return (resized && e.svg) || frame_ - r.lastUsed > kKeepFrames;
    });
}

void TextureCache::trim() {
  for (auto& [name, e] : entries_)
    std::erase_if(e.rasters, [&](const Raster& r) { return r.lastUsed != frame_; });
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
    e.file = *file;
    e.svg = endsWith(e.file, ".svg");
    e.natural = *natural;
    if (e.svg) e.text = readAll(e.file);
  }
  return entries_.emplace(std::move(path), std::move(e)).first->second;
}

RasterSize TextureCache::sizeFor(const Entry& e, float w, float h) const {
  if (!e.svg) return {static_cast<int>(e.natural.x), static_cast<int>(e.natural.y)};
  return svgRasterSize({w, h});
}

TextureCache::Raster* TextureCache::cached(Entry& e, RasterSize size) {
  sizes_.clear();
  for (const Raster& r : e.rasters) sizes_.push_back(r.size);
  int pick = e.svg ? pickRaster(sizes_, size) : (e.rasters.empty() ? -1 : 0);
  return pick < 0 ? nullptr : &e.rasters[static_cast<size_t>(pick)];
}

void TextureCache::want(std::string_view image, float w, float h) {
  Entry& e = entry(image);
  if (e.file.empty()) return;
  RasterSize size = sizeFor(e, w, h);
  if (cached(e, size)) return;
  for (const Job& j : jobs_)
    if (j.entry == &e && (!e.svg || j.size == size)) return;
  std::vector<RasterBand> bands =
      e.svg ? rasterBands(size, kMaxThreads) : std::vector<RasterBand>{{}};
  for (RasterBand band : bands) jobs_.push_back({&e, size, band, nullptr, false});
}

void TextureCache::load(Job& job) {
  job.loaded = true;
  const Entry& e = *job.entry;
  if (!e.svg) {
    job.surface.reset(IMG_Load(e.file.c_str()));
    return;
  }
  std::string sized = svgSizedTo(e.text, e.natural, job.size, job.band);
  SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
  if (!rw) return;
  int rows = job.band.rows > 0 ? job.band.rows : job.size.h;
  job.surface.reset(IMG_LoadSizedSVG_RW(rw, job.size.w, rows));
  SDL_RWclose(rw);
}

void TextureCache::loadWanted() {
  // The largest bands first, so no thread is left with a big one at the end.
  std::vector<size_t> order;
  for (size_t i = 0; i < jobs_.size(); ++i)
    if (!jobs_[i].loaded) order.push_back(i);
  if (order.empty()) return;
  auto area = [&](size_t i) { return long(jobs_[i].size.w) * (jobs_[i].band.rows + 1); };
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return area(a) > area(b); });
  unsigned threads = std::min({kMaxThreads, std::max(1u, std::thread::hardware_concurrency()),
                               static_cast<unsigned>(order.size())});
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < order.size();) load(jobs_[order[i]]);
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
}

void TextureCache::rasteriseWanted() {
  if (jobs_.empty()) return;
  loadWanted();
  // Textures belong to the renderer's thread: made here, one per raster.
  for (size_t i = 0; i < jobs_.size();) {
    size_t n = 1;
    while (i + n < jobs_.size() && jobs_[i + n].entry == jobs_[i].entry &&
           jobs_[i + n].size == jobs_[i].size)
      ++n;
    upload(*jobs_[i].entry, jobs_[i].size, assemble(i, n));
    i += n;
  }
  jobs_.clear();
}

SurfacePtr TextureCache::assemble(size_t first, size_t count) {
  if (count == 1) return std::move(jobs_[first].surface);
  const Job& top = jobs_[first];
  for (size_t i = first; i < first + count; ++i)
    if (!jobs_[i].surface || jobs_[i].surface->w != top.size.w ||
        jobs_[i].surface->h != jobs_[i].band.rows ||
        jobs_[i].surface->format->format != top.surface->format->format)
      return nullptr;
  SurfacePtr whole(
      SDL_CreateRGBSurfaceWithFormat(0, top.size.w, top.size.h, 32, top.surface->format->format));
  if (!whole) return nullptr;
  for (size_t i = first; i < first + count; ++i) {
    const SDL_Surface* band = jobs_[i].surface.get();
    for (int row = 0; row < band->h; ++row)
      std::memcpy(static_cast<Uint8*>(whole->pixels) + (jobs_[i].band.y + row) * whole->pitch,
                  static_cast<const Uint8*>(band->pixels) + row * band->pitch, size_t(band->w) * 4);
  }
  return whole;
}

SDL_Texture* TextureCache::upload(Entry& e, RasterSize size, SurfacePtr surface) {
  SDL_Texture* t =
      surface && renderer_ ? SDL_CreateTextureFromSurface(renderer_, surface.get()) : nullptr;
  if (!t) {
    log_.error("cannot draw image " + e.file + ": " + SDL_GetError());
    e.file.clear();  // said once; drawn as nothing from now on
    e.rasters.clear();
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  e.rasters.push_back({size, TexturePtr(t), frame_});
  return t;
}

SDL_Texture* TextureCache::get(std::string_view image, float w, float h) {
  Entry& e = entry(image);
  if (e.file.empty()) return nullptr;
  RasterSize size = sizeFor(e, w, h);
  if (Raster* r = cached(e, size)) {
    r->lastUsed = frame_;
    return r->texture.get();
  }
  Job job{&e, size, {}, nullptr, false};
  load(job);
  return upload(e, size, std::move(job.surface));
}

}  // namespace cake::sdl
