#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cake::sdl {

/// Pictures drawn from shapes are mostly wide stretches of one colour: kept rasters hold their
/// pixels as runs (the main menu's in a twentieth of the bytes), and so are read back in a
/// fraction of the time. The stream is 32-bit little-endian words: a word n below 2^31 is a run,
/// n times the pixel in the next word; a word 2^31 + n is followed by n pixels as they are. No
/// word is 0. A pixel's four bytes are kept in memory order, as the raster holds them. The
/// encoded stream is never longer than the raw pixels and one word.
struct PixelRuns {
  /// The pixels px[0..count) as runs, in a buffer owned by the caller.
  static std::vector<unsigned char> encode(const uint32_t* px, size_t count);
  /// Fills out[0..count) from stream; false, with out partly written, when the stream is not
  /// exactly count pixels of runs (a damaged or foreign file).
  static bool decode(const unsigned char* stream, size_t bytes, uint32_t* out, size_t count);
  /// The most bytes an encoding of count pixels takes.
  static size_t maxBytes(size_t count) { return count * 4 + 4; }
};

}  // namespace cake::sdl
