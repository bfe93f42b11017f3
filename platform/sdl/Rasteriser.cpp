#include "platform/sdl/Rasteriser.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

namespace cake::sdl {

namespace {
SurfacePtr inFormat(SurfacePtr s) {
  if (!s || s->format->format == Rasteriser::kFormat) return s;
  return SurfacePtr(SDL_ConvertSurfaceFormat(s.get(), Rasteriser::kFormat, 0));
}

// A quick picture kept at its quick size too.
bool quickKept(RasterSize size) {
  return long(size.w) * size.h >= Rasteriser::kQuickFromDiskPixels;
}

// A band that is the whole picture.
bool whole(RasterBand b, RasterSize size) {
  return b.y == 0 && (b.rows == 0 || b.rows == size.h);
}

// The cores the pool may use: one in a browser page, which has a single thread.
unsigned cores() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return 1;
#else
  return std::max(1u, std::thread::hardware_concurrency());
#endif
}
}  // namespace

float Rasteriser::quickScaleFor(float pixelsPerUnit) {
  return pixelsPerUnit > 2.0f ? 1.0f / pixelsPerUnit : 0.5f;
}

Rasteriser::Rasteriser(RasterCacheDef cache)
    : quickScale_(cache.quickScale), cache_(std::move(cache)) {
  // SDL finds out what the processor can do on first asking, without a lock; threads asking at
  // once leave it wrong for good (sound conversion then fails). It is asked here, first.
  SDL_HasSSE2();
}

Rasteriser::~Rasteriser() {
  writeKept(unwritten_.size());
}

SurfacePtr Rasteriser::surfaceToFill(int w, int h) {
  if (w <= 0 || h <= 0) return nullptr;
  int pitch = w * 4;
  void* pixels = SDL_malloc(size_t(pitch) * size_t(h));
  if (!pixels) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, kFormat);
  if (!s) {
    SDL_free(pixels);
    return nullptr;
  }
  s->flags &= ~SDL_PREALLOC;  // the surface owns its pixels: freed with it
  return SurfacePtr(s);
}

SurfacePtr Rasteriser::band(const PictureSource& source, RasterSize size, RasterBand band) {
  if (source.file.empty()) return nullptr;
  if (!source.svg) return SurfacePtr(IMG_Load(source.file.c_str()));
  std::string sized = svgSizedTo(source.text, source.natural, size, band);
  SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
  if (!rw) return nullptr;
  SurfacePtr out(IMG_LoadSizedSVG_RW(rw, size.w, band.rows > 0 ? band.rows : size.h));
  SDL_RWclose(rw);
  return out;
}

SurfacePtr Rasteriser::rasterise(const PictureSource& source, RasterSize size, RasterBand b) {
  return inFormat(band(source, size, b));
}

RasterSize Rasteriser::quickSize(RasterSize size) const {
  return svgRasterSize({size.w * quickScale_, size.h * quickScale_});
}

void Rasteriser::add(const PictureSource& source, RasterSize size, bool keep, bool quick) {
  for (const Job& j : jobs_)
    if (j.source == &source && j.size == size) return;
  for (const Made& m : made_)
    if (m.source == &source && m.size == size) return;
  // A band for each thread; on one thread (a page) one band, so the picture is parsed once.
  std::vector<RasterBand> bands =
      source.svg ? rasterBands(size, static_cast<int>(std::min(kMaxThreads, cores())))
                 : std::vector<RasterBand>{{0, size.h}};
  for (RasterBand b : bands)
    jobs_.push_back({&source, size, b, nullptr, keep, quick && source.svg});
}

template <class F>
void Rasteriser::onThreads(size_t count, F&& fn) {
  unsigned threads = std::min({kMaxThreads, cores(), static_cast<unsigned>(count)});
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < count;) fn(i);
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
}

void Rasteriser::run() {
  if (jobs_.empty()) return;
  size_t first = made_.size();
  std::vector<size_t> pictureOf = startPictures();
  fromCache(first, pictureOf);
  std::vector<bool> fresh(made_.size() - first);
  for (size_t i = first; i < made_.size(); ++i) fresh[i - first] = !made_[i].surface;
  makeQuick(first, pictureOf, fresh);
  rasteriseBands(first, pictureOf, fresh);
  for (size_t i = first; i < made_.size(); ++i) {
    made_[i].fresh = fresh[i - first];
    if (!made_[i].source->svg || !made_[i].surface) continue;
    ++(fresh[i - first] ? counts_.rasterised : counts_.fromCache);
  }
  jobs_.clear();
}

std::vector<size_t> Rasteriser::startPictures() {
  // A picture's bands are consecutive jobs: one picture made for each run of them.
  std::vector<size_t> pictureOf(jobs_.size());
  for (size_t i = 0; i < jobs_.size(); ++i) {
    bool first =
        i == 0 || jobs_[i - 1].source != jobs_[i].source || !(jobs_[i - 1].size == jobs_[i].size);
    if (first) made_.push_back({jobs_[i].source, jobs_[i].size, nullptr, jobs_[i].keep});
    pictureOf[i] = made_.size() - 1;
  }
  return pictureOf;
}

void Rasteriser::fromCache(size_t first, const std::vector<size_t>& pictureOf) {
  if (!cache_.enabled()) return;
  std::vector<char> quick(made_.size() - first, 0), quickRead(made_.size() - first, 0);
  for (size_t i = 0; i < jobs_.size(); ++i)
    if (jobs_[i].quick && quickKept(jobs_[i].size)) quick[pictureOf[i] - first] = 1;
  onThreads(made_.size() - first, [&](size_t k) {
    Made& m = made_[first + k];
    if (!m.source->svg) return;
    // A quick picture is looked for at its quick size first: its own comes later.
    if (quick[k]) {
      RasterSize small = quickSize(m.size);
      m.surface = cache_.load(RasterCache::key(m.source->digest, small), small);
      quickRead[k] = m.surface != nullptr;
    }
    if (!m.surface) m.surface = cache_.load(RasterCache::key(m.source->digest, m.size), m.size);
  });
  cache_.accountReads();
  for (size_t k = 0; k < quickRead.size(); ++k) {
    if (!quickRead[k]) continue;
    Made& m = made_[first + k];
    later_.push_back({m.source, m.size, m.keep, {}, 0, nullptr, true});
    m.standsFor = m.size;
    m.size = quickSize(m.size);
    m.quick = true;
  }
}

void Rasteriser::makeQuick(size_t first, const std::vector<size_t>& pictureOf,
                           const std::vector<bool>& fresh) {
  for (size_t i = 0; i < jobs_.size(); ++i) {
    Job& j = jobs_[i];
    Made& m = made_[pictureOf[i]];
    if (!j.quick || !fresh[pictureOf[i] - first]) continue;
    if (m.quick) {
      j.skip = true;  // the picture's first band stands for all of them
      continue;
    }
    later_.push_back({m.source, m.size, m.keep, {}, 0, nullptr});
    m.standsFor = m.size;
    m.keep = m.keep && quickKept(m.size);
    m.size = quickSize(m.size);
    m.quick = true;
    j.size = m.size;
    j.band = {0, m.size.h};
  }
}

bool Rasteriser::laterFromDisk(Later& l) {
  l.onDisk = false;
  SurfacePtr kept = cache_.load(RasterCache::key(l.source->digest, l.size), l.size);
  cache_.accountReads();
  if (!kept) return false;
  made_.push_back({l.source, l.size, std::move(kept), l.keep});
  ++counts_.fromCache;
  later_.erase(later_.begin());
  return true;
}

bool Rasteriser::stepLater() {
  if (later_.empty()) return false;
  Later& l = later_.front();
  if (l.onDisk && laterFromDisk(l)) return true;
  if (!l.surface) {
    l.surface = surfaceToFill(l.size.w, l.size.h);
    l.bands = rasterBands(l.size, std::max(1, l.size.h / kLaterBandRows));
  }
  Job job{l.source, l.size, l.bands[l.next], nullptr, l.keep};
  if (!drawBand(job, l.surface.get())) {
    // The quick picture stays: better soft than gone.
    later_.erase(later_.begin());
    return true;
  }
  if (++l.next == l.bands.size()) {
    made_.push_back({l.source, l.size, std::move(l.surface), l.keep, true});
    ++counts_.rasterised;
    later_.erase(later_.begin());
  }
  return true;
}

void Rasteriser::rasteriseBands(size_t first, const std::vector<size_t>& pictureOf,
                                const std::vector<bool>& fresh) {
  // Each new SVG picture cut in bands has its surface made first; its bands are rasterised and
  // written into it in the renderers' format, so no band outlives its own job. A picture made
  // whole (on one thread) is the rasteriser's own surface, not copied.
  for (size_t i = 0; i < jobs_.size(); ++i) {
    Made& m = made_[pictureOf[i]];
    if (fresh[pictureOf[i] - first] && m.source->svg && !jobs_[i].skip &&
        !whole(jobs_[i].band, m.size) && !m.surface)
      m.surface = surfaceToFill(m.size.w, m.size.h);
  }
  std::vector<std::atomic<bool>> failed(made_.size() - first);
  std::vector<size_t> order;
  for (size_t i = 0; i < jobs_.size(); ++i)
    if (fresh[pictureOf[i] - first] && !jobs_[i].skip) order.push_back(i);
  // The largest bands first, so no thread is left with a big one at the end.
  auto area = [&](size_t i) { return long(jobs_[i].size.w) * jobs_[i].band.rows; };
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return area(a) > area(b); });
  onThreads(order.size(), [&](size_t k) {
    const Job& j = jobs_[order[k]];
    Made& m = made_[pictureOf[order[k]]];
    bool ok = j.source->svg && !whole(j.band, j.size)
                  ? drawBand(j, m.surface.get())
                  : bool(m.surface = rasterise(*j.source, j.size, j.band));
    if (ok && j.source->svg && (m.surface->w != j.size.w || m.surface->h != j.size.h)) ok = false;
    if (!ok) failed[pictureOf[order[k]] - first] = true;
  });
  for (size_t i = first; i < made_.size(); ++i)
    if (failed[i - first]) made_[i].surface.reset();
}

void Rasteriser::keepOnDisk(Made made) {
  if (!made.fresh || !made.keep || !made.source->svg || !made.surface || !cache_.writable()) return;
  unwritten_.push_back({RasterCache::key(made.source->digest, made.size), std::move(made.surface)});
}

void Rasteriser::writeKept(size_t most) {
  size_t count = std::min(most, unwritten_.size());
  if (count == 0) return;
  std::vector<RasterCache::Written> written(count);
  if (cache_.writable())
    onThreads(count, [&](size_t k) {
      written[k] = cache_.write(unwritten_[k].key, *unwritten_[k].surface);
    });
  for (const RasterCache::Written& w : written) cache_.account(w);
  unwritten_.erase(unwritten_.begin(), unwritten_.begin() + static_cast<long>(count));
}

bool Rasteriser::drawBand(const Job& job, SDL_Surface* whole) {
  if (!whole) return false;
  SurfacePtr part = band(*job.source, job.size, job.band);
  if (!part || part->w != whole->w || part->h != job.band.rows) return false;
  Uint8* rows = static_cast<Uint8*>(whole->pixels) + job.band.y * whole->pitch;
  return SDL_ConvertPixels(part->w, part->h, part->format->format, part->pixels, part->pitch,
                           kFormat, rows, whole->pitch) == 0;
}

std::vector<Rasteriser::Made> Rasteriser::take() {
  run();
  return std::exchange(made_, {});
}

}  // namespace cake::sdl
