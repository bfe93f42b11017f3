/*
 * Hashes a buffer in shrinking strides: 32-byte blocks over four lanes, then 8-byte words, then
 * single bytes. finish() scrambles the result, and digestMix() chains a further value onto a
 * digest.
 */
#include "platform/sdl/Digest.h"

#include <cstring>

namespace cake::sdl {

namespace {
constexpr uint64_t kP1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kP2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kP3 = 0x165667B19E3779F9ull;

uint64_t rotl(uint64_t x, int r) {
  // r must stay within 1 to 63, since shifting by 64 is undefined.
  return (x << r) | (x >> (64 - r));
}
uint64_t round(uint64_t acc, uint64_t word) {
  return rotl(acc + word * kP2, 31) * kP1;
}
uint64_t word(const unsigned char* p) {
  uint64_t w;
  // Copying allows an unaligned p; the word takes the machine's byte order.
  std::memcpy(&w, p, 8);
  return w;
}
uint64_t finish(uint64_t h) {
  h ^= h >> 33;
  h *= kP2;
  h ^= h >> 29;
  h *= kP3;
  return h ^ (h >> 32);
}
}  // namespace

uint64_t digestMix(uint64_t digest, uint64_t value) {
  return finish(round(digest ^ kP3, value));
}

uint64_t digest64(const void* data, size_t size, uint64_t seed) {
  const auto* p = static_cast<const unsigned char*>(data);
  uint64_t lane[4] = {seed + kP1 + kP2, seed + kP2, seed, seed - kP1};
  size_t i = 0;
  for (; i + 32 <= size; i += 32)
    for (int k = 0; k < 4; ++k) lane[k] = round(lane[k], word(p + i + 8 * k));
  uint64_t h = rotl(lane[0], 1) + rotl(lane[1], 7) + rotl(lane[2], 12) + rotl(lane[3], 18);
  for (int k = 0; k < 4; ++k) h = (h ^ round(0, lane[k])) * kP1 + kP3;
  h += size;
  // For 45 bytes, one block leaves i at 32, one word takes it to 40, and five single bytes remain.
  for (; i + 8 <= size; i += 8) h = rotl(h ^ round(0, word(p + i)), 27) * kP1 + kP3;
  for (; i < size; ++i) h = rotl(h ^ (p[i] * kP3), 11) * kP1;
  return finish(h);
}

}  // namespace cake::sdl
