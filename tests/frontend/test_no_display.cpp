// The windowed game started where there is no display (an SSH session, a container): it says so
// in one line and stops with status 1, instead of playing on unseen on SDL's offscreen driver.
// The driver and the content check need no display. Each case runs the game in a cleaned
// environment, bounded by timeout(1) so that a game that plays on fails instead of hanging.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/TestWorld.h"

namespace cake::test {
namespace {

struct Start {
  const char* name;
  const char* env;   // what the cleaned environment holds beyond PATH and HOME
  const char* args;  // the game's arguments
  int status;
  const char* says;  // a part of what it prints on standard error or output
};

class NoDisplay : public testing::TestWithParam<Start> {};

TEST_P(NoDisplay, SaysSoAndStops) {
  const Start& s = GetParam();
  TempDir dir;
  std::string out = dir.file("out.txt");
  std::string cmd = "printf '' | env -i PATH=/usr/bin:/bin HOME='" + dir.path.string() + "' " +
                    s.env + " timeout 20 '" + CAKE_BINARY + "' " + s.args + " --prefs '" +
                    dir.file("progress.db") + "' >'" + out + "' 2>&1";
  int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw)) << cmd;
  std::ifstream in(out);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(WEXITSTATUS(raw), s.status) << text;
  EXPECT_NE(text.find(s.says), std::string::npos) << text;
}

constexpr const char* kLine =
    "cakeshop: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); run it on "
    "a desktop, or use --drive for the headless driver";

INSTANTIATE_TEST_SUITE_P(
    Starts, NoDisplay,
    testing::Values(Start{"NothingSet", "", "", 1, kLine},
                    // A display named but not there: SDL falls back on its offscreen driver.
                    Start{"DisplayGone", "DISPLAY=:77", "", 1,
                          "cakeshop: no display to open a window on (SDL found none and fell "
                          "back on its offscreen video driver)"},
                    Start{"ContentCheck", "", "--check-content", 0, "content ok"},
                    Start{"Driver", "", "--drive", 0, ""}),
    [](const testing::TestParamInfo<Start>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cake::test
