#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "platform/Handle.h"

using namespace cake;

// A slot reused by a later object differs only in generation: on a 32-bit size_t (the
// browser's) the hash must still tell the two apart, or one bucket gathers every reuse.
TEST(HandleHash, GenerationReachesTheLow32Bits) {
  std::hash<ObjectHandle> hash;
  for (uint32_t index : {0u, 1u, 7u, 123456u}) {
    uint32_t first = uint32_t(hash({index, 1}));
    for (uint32_t generation : {2u, 3u, 1000u, 0xffffffffu})
      EXPECT_NE(first, uint32_t(hash({index, generation})))
          << "index " << index << " generation " << generation;
  }
}
