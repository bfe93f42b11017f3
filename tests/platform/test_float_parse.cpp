/*
 * Runs parseFloat and std::from_chars over the same texts and compares success, value and the
 * place where reading stopped.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "platform/FloatParse.h"

using namespace cake;

// The browser's library has no float from_chars; our parse must read exactly what it reads.
TEST(FloatParse, ReadsWhatFromCharsReads) {
  const char* cases[] = {"1",     "-2.5", "+1",    " 1",        "0x1A",  ".5",   "5.",
                         "-.5e2", "1e3",  "1e",    "1e+",       "1E-2x", "-",    "",
                         ".",     "inf",  "NaN",   "-Infinity", "infin", "1e99", "1e-60",
                         "12px",  "3,4",  "0.1.2", "007",       "1e0001"};
  for (std::string text : cases) {
    const char* first = text.data();
    const char* last = first + text.size();
    float expected = -7, got = -7;
    auto [stdEnd, ec] = std::from_chars(first, last, expected);
    const char* end = parseFloat(first, last, got);
    // An error covers both no number at all and one out of range, such as 1e99; parseFloat answers
    // either with null.
    if (ec != std::errc()) {
      EXPECT_EQ(end, nullptr) << '"' << text << '"';
      continue;
    }
    ASSERT_NE(end, nullptr) << '"' << text << '"';
    // The stopping place matters as much as the value: "12px" ends after 2 characters.
    EXPECT_EQ(end - first, stdEnd - first) << '"' << text << '"';
    // NaN never equals itself, so it needs its own check.
    if (std::isnan(expected))
      EXPECT_TRUE(std::isnan(got)) << '"' << text << '"';
    else
      EXPECT_EQ(got, expected) << '"' << text << '"';
  }
}
