/*
 * Stores each raster as a file named after its key and reads it back only after checking its
 * header, length and digest. write() reports its outcome in a Written, which has to reach
 * account(): there the folder's size is tracked, the oldest files are dropped and writing is
 * stopped after a failure. load() records use in the file's modification time, the order
 * shrinkTo() drops files in. Both are const and share only the atomic remarked_ as changing state,
 * which lets them run on worker threads while account() changes the rest.
 */
#include "platform/sdl/RasterCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "platform/sdl/Digest.h"
#include "platform/sdl/PixelRuns.h"
#include "platform/sdl/Rasteriser.h"

namespace fs = std::filesystem;

namespace cake::sdl {

namespace {

constexpr char kMagic[8] = {'C', 'A', 'K', 'E', 'R', 'A', 'S', 'T'};
constexpr const char* kSuffix = ".raster";
// Has to match what tempName() adds to a name from fileOf(), so that ours() also finds temporary
// files left by an interrupted write.
constexpr const char* kTempMark = ".raster.tmp";

// The header's fields, little-endian on disk whatever the machine.
struct Header {
  // The order matters: decode() and write() fill these by position. Four fields of 4 bytes and
  // three of 8, after 8 bytes of magic, make the 48 of kHeaderBytes.
  uint32_t version = 0, format = 0, w = 0, h = 0;
  uint64_t key = 0, length = 0, checksum = 0;
};

// Lowest byte first: 0x0102 in 4 bytes is stored as 02 01 00 00.
void put(unsigned char* at, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}
uint64_t get(const unsigned char* at, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint64_t(at[i]) << (8 * i);
  return v;
}

void encode(const Header& h, unsigned char (&out)[RasterCache::kHeaderBytes]) {
  std::memcpy(out, kMagic, 8);
  put(out + 8, h.version, 4);
  put(out + 12, h.format, 4);
  put(out + 16, h.w, 4);
  put(out + 20, h.h, 4);
  put(out + 24, h.key, 8);
  put(out + 32, h.length, 8);
  put(out + 40, h.checksum, 8);
}

// Checks the magic alone; version, format and sizes are left to the caller to compare.
bool decode(const unsigned char (&in)[RasterCache::kHeaderBytes], Header& h) {
  if (std::memcmp(in, kMagic, 8) != 0) return false;
  h = {uint32_t(get(in + 8, 4)),
       uint32_t(get(in + 12, 4)),
       uint32_t(get(in + 16, 4)),
       uint32_t(get(in + 20, 4)),
       get(in + 24, 8),
       get(in + 32, 8),
       get(in + 40, 8)};
  return true;
}

// A surface whose rows lie end to end, as the file keeps them.
bool packed(const SDL_Surface& s) {
  // PixelRuns reads and fills the pixels as one array of w * h, so padding at the ends of rows
  // would shift every row after the first.
  return s.format->format == Rasteriser::kFormat && s.pitch == s.w * 4;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// A temporary name no other thread or process writing the same key picks.
std::string tempName(const std::string& file) {
  auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  size_t thread = std::hash<std::thread::id>{}(std::this_thread::get_id());
  return file + ".tmp" + std::to_string(now) + "-" + std::to_string(thread);
}

bool ours(const fs::path& p) {
  std::string name = p.filename().string();
  return name.ends_with(kSuffix) || name.find(kTempMark) != std::string::npos;
}

}  // namespace

RasterCache::RasterCache(RasterCacheDef def) : def_(std::move(def)) {
  if (!def_.folder.empty() && def_.folder.back() != '/') def_.folder += '/';
}

uint64_t RasterCache::key(uint64_t content, RasterSize size) {
  uint64_t k = digestMix(content, kVersion);
  // A new rasteriser may draw the same picture a little differently.
  k = digestMix(
      k, SDL_IMAGE_MAJOR_VERSION * 1000000 + SDL_IMAGE_MINOR_VERSION * 1000 + SDL_IMAGE_PATCHLEVEL);
  k = digestMix(k, Rasteriser::kFormat);
  // Width in the high half and height in the low, so 2 x 3 and 3 x 2 give different keys.
  return digestMix(k, (uint64_t(uint32_t(size.w)) << 32) | uint32_t(size.h));
}

std::string RasterCache::fileOf(uint64_t key) const {
  char name[17];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(key));
  return def_.folder + name + kSuffix;
}

SurfacePtr RasterCache::load(uint64_t key, RasterSize size) const {
  if (!enabled() || size.w <= 0 || size.h <= 0) return nullptr;
  std::string file = fileOf(key);
  FilePtr f(std::fopen(file.c_str(), "rb"));
  if (!f) return nullptr;
  // Closes the file before removing it, as some systems refuse to remove an open one.
  auto distrust = [&] {
    f.reset();
    std::error_code ec;
    fs::remove(file, ec);
    return nullptr;
  };
  unsigned char raw[kHeaderBytes];
  Header h;
  size_t count = size_t(size.w) * size_t(size.h);
  // Everything the header says is checked against what was asked before a pixel is read.
  if (std::fread(raw, 1, kHeaderBytes, f.get()) != kHeaderBytes || !decode(raw, h) ||
      h.version != kVersion || h.format != Rasteriser::kFormat || h.key != key ||
      h.w != uint32_t(size.w) || h.h != uint32_t(size.h) || h.length == 0 ||
      h.length > PixelRuns::maxBytes(count))
    return distrust();
  // The length comes from the file, but is bounded by now: a 100 x 50 raster allows at most 20004
  // bytes, so a damaged header cannot ask for a huge buffer.
  std::vector<unsigned char> runs(h.length);
  if (std::fread(runs.data(), 1, runs.size(), f.get()) != runs.size() ||
      std::fgetc(f.get()) != EOF || digest64(runs.data(), runs.size()) != h.checksum)
    return distrust();
  SurfacePtr s = Rasteriser::surfaceToFill(size.w, size.h);
  // Failing to get a surface says nothing against the file, which stays.
  if (!s || !packed(*s)) return nullptr;
  if (!PixelRuns::decode(runs.data(), runs.size(), static_cast<uint32_t*>(s->pixels), count))
    return distrust();
  f.reset();
  // Used now: the last to be dropped when the folder is full.
  std::error_code ec;
  auto now = fs::file_time_type::clock::now();
  // With remarkAfter at a day, a file marked 3 hours ago is left alone and one marked 25 hours ago
  // is marked again.
  if (now - fs::last_write_time(file, ec) >= def_.remarkAfter) {
    fs::last_write_time(file, now, ec);
    remarked_ = true;
  }
  return s;
}

RasterCache::Written RasterCache::write(uint64_t key, const SDL_Surface& surface) const {
  // An empty Written has no bytes and no problem: account() passes over it and later writes go on.
  if (!writable() || !packed(surface)) return {};
  std::vector<unsigned char> runs = PixelRuns::encode(static_cast<const uint32_t*>(surface.pixels),
                                                      size_t(surface.w) * size_t(surface.h));
  uint64_t length = runs.size();
  if (kHeaderBytes + length > def_.maxBytes) return {};
  std::error_code ec;
  fs::create_directories(def_.folder, ec);
  std::string file = fileOf(key), temp = tempName(file);
  FilePtr f(std::fopen(temp.c_str(), "wb"));
  if (!f) return {0, "cannot write in " + def_.folder + ": " + std::strerror(errno)};
  uint64_t checksum = digest64(runs.data(), length);
  Header h{kVersion, Rasteriser::kFormat, uint32_t(surface.w), uint32_t(surface.h), key, length,
           checksum};
  unsigned char raw[kHeaderBytes];
  encode(h, raw);
  bool ok = std::fwrite(raw, 1, kHeaderBytes, f.get()) == kHeaderBytes &&
            std::fwrite(runs.data(), 1, length, f.get()) == length;
  // Buffered bytes may reach the disk only at the close, so its result counts too. It stands
  // before ok so that it runs even after a failed write, and release() keeps the deleter from
  // closing twice.
  ok = std::fclose(f.release()) == 0 && ok;
  // load() opens only the final name, so it does not meet a half-written raster.
  if (ok) fs::rename(temp, file, ec);
  if (!ok || ec) {
    std::string why = ec ? ec.message() : std::strerror(errno);
    fs::remove(temp, ec);
    return {0, "cannot write " + file + ": " + why};
  }
  return {kHeaderBytes + length, {}};
}

void RasterCache::account(const Written& written) {
  if (!written.problem.empty()) {
    if (writable_) problem_ = written.problem;
    writable_ = false;
    return;
  }
  if (written.bytes == 0) return;
  // Counted once, after the first write, which the count then includes.
  if (!counted_) {
    // Stale files go first, so they are not counted; the bound of UINT64_MAX then makes shrinkTo()
    // only add up sizes.
    dropStale();
    held_ = shrinkTo(UINT64_MAX);
  } else
    held_ += written.bytes;
  counted_ = true;
  // Trimmed to three quarters, so the next writes do not each go over the folder again.
  if (held_ > def_.maxBytes) held_ = shrinkTo(def_.maxBytes / 4 * 3);
  if (def_.changed) def_.changed();
}

void RasterCache::accountReads() {
  // Reads and clears the flag in one step, so a mark made meanwhile by a load is kept for the next
  // call.
  if (remarked_.exchange(false) && def_.changed) def_.changed();
}

void RasterCache::dropStale() {
  std::error_code ec;
  for (fs::directory_iterator it(def_.folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->path().filename().string().ends_with(kSuffix)) continue;
    FilePtr f(std::fopen(it->path().string().c_str(), "rb"));
    unsigned char raw[kHeaderBytes];
    Header h;
    bool stale = f && std::fread(raw, 1, kHeaderBytes, f.get()) == kHeaderBytes && decode(raw, h) &&
                 (h.version != kVersion || h.format != Rasteriser::kFormat);
    f.reset();
    std::error_code e;
    if (stale) fs::remove(it->path(), e);
  }
}

// Returns the bytes left. With files of 10, 20 and 30 bytes, oldest first, and a bound of 45, the
// total goes from 60 to 50 to 30 and the newest stays.
uint64_t RasterCache::shrinkTo(uint64_t bytes) {
  struct Kept {
    fs::path path;
    fs::file_time_type used;
    uint64_t size;
  };
  std::vector<Kept> files;
  uint64_t total = 0;
  std::error_code ec;
  for (fs::directory_iterator it(def_.folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e;
    if (!ours(it->path()) || !it->is_regular_file(e)) continue;
    Kept k{it->path(), it->last_write_time(e), it->file_size(e)};
    if (e) continue;
    total += k.size;
    files.push_back(std::move(k));
  }
  std::sort(files.begin(), files.end(),
            [](const Kept& a, const Kept& b) { return a.used < b.used; });
  for (const Kept& k : files) {
    if (total <= bytes) break;
    // A file that could not be removed still counts, and the next oldest is tried.
    if (fs::remove(k.path, ec)) total -= k.size;
  }
  return total;
}

std::string RasterCache::takeProblem() {
  // Taking the problem does not make the cache writable again.
  return std::exchange(problem_, {});
}

}  // namespace cake::sdl
