// What the game leaves in the temporary directory: nothing, whether a driven run quits or is
// killed mid-play, with its store named by --prefs or made by the game itself, and nothing
// after a content check. Each run gets a private temporary directory to look into.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/DriverSession.h"

namespace cake::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> entriesOf(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  return names;
}

struct RunCase {
  const char* name;
  bool prefsFlag;  ///< the store is named by --prefs
  bool killed;     ///< SIGKILL mid-play instead of quitting
};

void PrintTo(const RunCase& c, std::ostream* os) {
  *os << c.name;
}

class Leftovers : public ::testing::TestWithParam<RunCase> {};

TEST_P(Leftovers, NothingIsLeftInTheTemporaryDirectory) {
  const RunCase& c = GetParam();
  TempDir tmp, home;
  DriverSession::Options o;
  o.prefs = home.file("progress.db");
  o.prefsFlag = c.prefsFlag;
  o.env = {"TMPDIR=" + tmp.path.string()};
  {
    DriverSession d(o);
    ASSERT_EQ(d.scene(), "MainMenu");
    // Past the notice and into level selection, so the store has been written.
    d.tapName("PrivacyOkBtn");
    d.tapName("PlayBtn");
    EXPECT_TRUE(d.stepUntilScene("SelectionScene"));
    if (c.killed) {
      d.step(5);
      d.kill();
    } else {
      EXPECT_EQ(d.send({{"op", "quit"}})["ok"], true);
      EXPECT_EQ(d.close(), 0);
    }
  }
  EXPECT_EQ(entriesOf(tmp.path), std::vector<std::string>{});
  if (c.prefsFlag) {
    EXPECT_TRUE(fs::exists(o.prefs));
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, Leftovers,
                         ::testing::Values(RunCase{"QuitWithPrefs", true, false},
                                           RunCase{"KilledWithPrefs", true, true},
                                           RunCase{"QuitWithItsOwnStore", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Leftovers, TheContentCheckLeavesNothing) {
  TempDir tmp;
  std::string cmd =
      "TMPDIR='" + tmp.path.string() + "' '" + CAKE_BINARY + "' --check-content >/dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(entriesOf(tmp.path), std::vector<std::string>{});
}

}  // namespace
}  // namespace cake::test
