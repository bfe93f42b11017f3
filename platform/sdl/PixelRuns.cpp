#include "platform/sdl/PixelRuns.h"

#include <algorithm>
#include <cstring>

namespace cake::sdl {

namespace {

constexpr uint32_t kLiteral = 0x80000000u;
constexpr size_t kMaxCount = kLiteral - 1;
// Shorter runs cost as much as the pixels themselves: they go in the stretch around them.
constexpr size_t kMinRun = 3;

void putWord(std::vector<unsigned char>& out, uint32_t v) {
  unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                        static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  out.insert(out.end(), b, b + 4);
}

uint32_t getWord(const unsigned char* at) {
  return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

void putPixels(std::vector<unsigned char>& out, const uint32_t* px, size_t count) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(px);
  out.insert(out.end(), bytes, bytes + count * 4);
}

// Pixels [from, to) as they are, in stretches of at most kMaxCount.
void putStretch(std::vector<unsigned char>& out, const uint32_t* px, size_t from, size_t to) {
  while (from < to) {
    size_t n = std::min(to - from, kMaxCount);
    putWord(out, kLiteral | uint32_t(n));
    putPixels(out, px + from, n);
    from += n;
  }
}

// A run written a few pixels at a time, then copied onto itself doubling: the long copies run
// as the machine's (or the browser's) block copy, many times faster than a loop of stores.
void fillRun(uint32_t* out, size_t count, uint32_t pixel) {
  size_t done = std::min<size_t>(count, 16);
  std::fill_n(out, done, pixel);
  while (done < count) {
    size_t n = std::min(done, count - done);
    std::memcpy(out + done, out, n * 4);
    done += n;
  }
}

}  // namespace

std::vector<unsigned char> PixelRuns::encode(const uint32_t* px, size_t count) {
  std::vector<unsigned char> out;
  out.reserve(std::min(maxBytes(count), size_t(64) << 10));
  size_t stretch = 0;  // where the pixels not yet in a run begin
  for (size_t i = 0; i < count;) {
    size_t end = i + 1;
    while (end < count && px[end] == px[i] && end - i < kMaxCount) ++end;
    if (end - i >= kMinRun) {
      putStretch(out, px, stretch, i);
      putWord(out, uint32_t(end - i));
      putPixels(out, px + i, 1);
      stretch = end;
    }
    i = end;
  }
  putStretch(out, px, stretch, count);
  return out;
}

bool PixelRuns::decode(const unsigned char* stream, size_t bytes, uint32_t* out, size_t count) {
  size_t at = 0, filled = 0;
  while (at < bytes) {
    if (bytes - at < 4) return false;
    uint32_t word = getWord(stream + at);
    at += 4;
    size_t n = word & ~kLiteral;
    if (n == 0 || n > count - filled) return false;
    if (word & kLiteral) {
      if ((bytes - at) / 4 < n) return false;
      std::memcpy(out + filled, stream + at, n * 4);
      at += n * 4;
    } else {
      if (bytes - at < 4) return false;
      uint32_t pixel;
      std::memcpy(&pixel, stream + at, 4);
      at += 4;
      fillRun(out + filled, n, pixel);
    }
    filled += n;
  }
  return filled == count;
}

}  // namespace cake::sdl
