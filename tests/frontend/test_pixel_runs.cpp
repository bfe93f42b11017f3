/*
 * Packs arrays of 32-bit pixels into runs and unpacks them again, checking that the pixels
 * survive, that the packed size keeps within its bound, and that malformed streams are refused.
 * Decoding is told both the stream's length and the picture's, and succeeds only if the two fit
 * each other exactly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/PixelRuns.h"

namespace cake {
namespace {

using sdl::PixelRuns;

// Makes one opaque pixel per letter, so equal letters are equal pixels and a pattern shows its
// runs.
std::vector<uint32_t> pixels(const std::string& pattern) {
  std::vector<uint32_t> px;
  for (char c : pattern) px.push_back(0xff000000u | uint32_t(c));
  return px;
}

TEST(PixelRuns, EveryPictureComesBackAsItWentInAndNoLonger) {
  const char* patterns[] = {"a",      "ab",         "aaa",     "aab",        "abbb",
                            "aaabbb", "abababab",   "abcaaaa", "aaaaaaaaab", "abcdefgh",
                            "abbaab", "aaaabaaaab", "aabbccdd"};
  for (const char* pattern : patterns) {
    SCOPED_TRACE(pattern);
    std::vector<uint32_t> in = pixels(pattern);
    std::vector<unsigned char> runs = PixelRuns::encode(in.data(), in.size());
    EXPECT_LE(runs.size(), PixelRuns::maxBytes(in.size()));
    // Filled with zeros, which no test pixel equals, so a pixel left unwritten would show.
    std::vector<uint32_t> out(in.size(), 0);
    ASSERT_TRUE(PixelRuns::decode(runs.data(), runs.size(), out.data(), out.size()));
    EXPECT_EQ(out, in);
  }
}

TEST(PixelRuns, OneColourAllOverIsOneRun) {
  std::vector<uint32_t> in(100003, 0xff336699u);
  std::vector<unsigned char> runs = PixelRuns::encode(in.data(), in.size());
  // Two words of four bytes, a count and the pixel. The count must therefore hold 100003, more
  // than 16 bits can.
  EXPECT_EQ(runs.size(), 8u);
  std::vector<uint32_t> out(in.size(), 0);
  ASSERT_TRUE(PixelRuns::decode(runs.data(), runs.size(), out.data(), out.size()));
  EXPECT_EQ(out, in);
}

// A stream that is not exactly the picture's pixels is refused, never read past its end or
// written past the picture's.
TEST(PixelRuns, AStreamThatIsNotThePicturesIsRefused) {
  struct Case {
    const char* what;
    std::vector<uint32_t> words;
  };
  // The top bit marks a stretch: that many separate pixels follow. Without it the word counts
  // repeats of the one pixel after it.
  const uint32_t lit = 0x80000000u;
  // The picture has four pixels, so {4, 7} alone would be accepted. The second and last cases
  // contain that valid pair and fail only for the words around it.
  const Case cases[] = {
      {"nothing", {}},
      {"a word of no pixels", {0, 7, 4, 7}},
      {"a run past the picture", {5, 7}},
      {"a stretch past the picture", {lit | 5, 1, 2, 3, 4, 5}},
      {"too few pixels", {3, 7}},
      {"a run without its pixel", {4}},
      {"a stretch cut short", {lit | 4, 1, 2, 3}},
      {"words after the last pixel", {4, 7, 1, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<unsigned char> stream(c.words.size() * 4);
    // An empty vector may give a null pointer, which memcpy must not be handed even for zero
    // bytes.
    if (!stream.empty()) std::memcpy(stream.data(), c.words.data(), stream.size());
    std::vector<uint32_t> out(4, 0);
    EXPECT_FALSE(PixelRuns::decode(stream.data(), stream.size(), out.data(), out.size()));
  }
  // Cut inside a word.
  std::vector<unsigned char> cut = {4, 0, 0, 0, 7, 0};
  std::vector<uint32_t> out(4, 0);
  EXPECT_FALSE(PixelRuns::decode(cut.data(), cut.size(), out.data(), out.size()));
}

}  // namespace
}  // namespace cake
