#pragma once

#include <cstddef>
#include <cstdint>

namespace cake::sdl {

/// A fast 64-bit digest of bytes, for telling contents apart and files whole (not for
/// secrets): four lanes of multiply-rotate over 8-byte words, several GB/s. The same bytes and
/// seed always give the same digest on one machine.
uint64_t digest64(const void* data, size_t size, uint64_t seed = 0);

/// Mixes a value into a digest.
uint64_t digestMix(uint64_t digest, uint64_t value);

}  // namespace cake::sdl
