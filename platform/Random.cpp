/*
 * Turns one 64-bit seed into four words of state and draws integers and floats from it; a range
 * with max <= min uses up no draw.
 */
#include "platform/Random.h"

namespace cake {
namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::reseed(uint64_t seed) {
  // splitmix moves the local seed on by reference and is one-to-one, so the four words differ and
  // cannot all be zero, a state next() would never leave.
  for (auto& s : s_) s = splitmix(seed);
}

uint64_t Random::next() {
  uint64_t result = rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int Random::range(int min, int max) {
  if (max <= min) return min;
  // Width fits in 64 bits even for the full int range; multiply-shift keeps it unbiased enough.
  uint64_t width = uint64_t(int64_t(max) - int64_t(min));
  unsigned __int128 m = (unsigned __int128)next() * width;
  // A draw of 2^63 in range(0, 10) gives 5.
  return int(int64_t(min) + int64_t(uint64_t(m >> 64)));
}

float Random::range(float min, float max) {
  // Written negated so that NaN bounds also return min.
  if (!(max > min)) return min;
  double u = double(next() >> 11) / double((1ULL << 53) - 1);  // [0, 1] inclusive
  float v = float(min + (double(max) - min) * u);
  return v > max ? max : v;
}

}  // namespace cake
