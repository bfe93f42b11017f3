#include "platform/sdl/Rasteriser.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <utility>

namespace cake::sdl {

namespace {
SurfacePtr inFormat(SurfacePtr s) {
  if (!s || s->format->format == Rasteriser::kFormat) return s;
  return SurfacePtr(SDL_ConvertSurfaceFormat(s.get(), Rasteriser::kFormat, 0));
}
}  // namespace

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

void Rasteriser::add(const PictureSource& source, RasterSize size) {
  for (const Job& j : jobs_)
    if (j.source == &source && j.size == size) return;
  for (const Made& m : made_)
    if (m.source == &source && m.size == size) return;
  std::vector<RasterBand> bands =
      source.svg ? rasterBands(size, kMaxThreads) : std::vector<RasterBand>{{0, size.h}};
  for (RasterBand b : bands) jobs_.push_back({&source, size, b, nullptr});
}

template <class F>
void Rasteriser::onThreads(size_t count, F&& fn) {
  unsigned threads = std::min({kMaxThreads, std::max(1u, std::thread::hardware_concurrency()),
                               static_cast<unsigned>(count)});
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
  // The largest bands first, so no thread is left with a big one at the end.
  if (jobs_.empty()) return;
  std::vector<size_t> order(jobs_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto area = [&](size_t i) { return long(jobs_[i].size.w) * jobs_[i].band.rows; };
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return area(a) > area(b); });
  onThreads(order.size(), [&](size_t i) {
    Job& j = jobs_[order[i]];
    j.surface = band(*j.source, j.size, j.source->svg ? j.band : RasterBand{});
  });
  // Then each picture's bands are put together and made the renderers' format.
  std::vector<std::pair<size_t, size_t>> pictures;  // first band, band count
  for (size_t i = 0; i < jobs_.size();) {
    size_t n = 1;
    while (i + n < jobs_.size() && jobs_[i + n].source == jobs_[i].source &&
           jobs_[i + n].size == jobs_[i].size)
      ++n;
    pictures.emplace_back(i, n);
    i += n;
  }
  size_t before = made_.size();
  for (auto [first, n] : pictures)
    made_.push_back({jobs_[first].source, jobs_[first].size, nullptr});
  onThreads(pictures.size(), [&](size_t i) {
    made_[before + i].surface = inFormat(assemble(pictures[i].first, pictures[i].second));
  });
  jobs_.clear();
}

std::vector<Rasteriser::Made> Rasteriser::take() {
  run();
  return std::exchange(made_, {});
}

SurfacePtr Rasteriser::assemble(size_t first, size_t count) {
  if (count == 1) return std::move(jobs_[first].surface);
  const Job& top = jobs_[first];
  for (size_t i = first; i < first + count; ++i) {
    const SDL_Surface* s = jobs_[i].surface.get();
    if (!s || s->w != top.size.w || s->h != jobs_[i].band.rows ||
        s->format->format != top.surface->format->format)
      return nullptr;
  }
  Uint32 format = top.surface->format->format;
  SurfacePtr whole(SDL_CreateRGBSurfaceWithFormat(0, top.size.w, top.size.h, 32, format));
  if (!whole) return nullptr;
  for (size_t i = first; i < first + count; ++i) {
    const SDL_Surface* band = jobs_[i].surface.get();
    size_t rowBytes = size_t(band->w) * band->format->BytesPerPixel;
    for (int row = 0; row < band->h; ++row)
      std::memcpy(static_cast<Uint8*>(whole->pixels) + (jobs_[i].band.y + row) * whole->pitch,
                  static_cast<const Uint8*>(band->pixels) + row * band->pitch, rowBytes);
  }
  return whole;
}

}  // namespace cake::sdl
