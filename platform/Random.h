#pragma once

#include <cstdint>

namespace cake {

/// The one engine-wide random generator (xoshiro256**), seeded once; the same seed gives
/// the same game.
class Random {
 public:
  /// Seeds the generator.
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  /// Seeds the generator again.
  void reseed(uint64_t seed);
  /// An integer in [min, max); a range with max <= min returns min.
  int range(int min, int max);
  /// A float in the closed range [min, max]; max <= min returns min.
  float range(float min, float max);
  /// 64 random bits.
  uint64_t next();

 private:
  uint64_t s_[4]{};
};

}  // namespace cake
