// The windowed game on a machine whose sound card is missing: it says so in one line of its own
// and plays on; ALSA's own complaints do not reach the terminal. A card number no machine has
// stands in for the missing card, and SDL's dummy video driver for the display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "tests/support/TestWorld.h"

namespace cake::test {
namespace {

int linesWith(const std::string& text, const std::string& part) {
  std::istringstream in(text);
  int n = 0;
  for (std::string line; std::getline(in, line);) n += line.find(part) != std::string::npos;
  return n;
}

TEST(NoSoundCard, OneLineOfOurOwnAndNoneOfAlsas) {
  TempDir dir;
  std::ofstream(dir.file("quit.jsonl")) << "{\"op\":\"step\",\"frames\":3}\n{\"op\":\"quit\"}\n";
  std::string cmd =
      "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa AUDIODEV=hw:31 CAKE_WINDOW_SCRIPT='" +
      dir.file("quit.jsonl") + "' '" + CAKE_BINARY + "' --prefs '" + dir.file("progress.db") +
      "' >/dev/null 2>'" + dir.file("err.txt") + "'";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(dir.file("err.txt"));
  std::string err{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(linesWith(err, "ALSA lib"), 0) << err;
  EXPECT_EQ(linesWith(err, "no sound: no audio device"), 1) << err;
}

}  // namespace
}  // namespace cake::test
