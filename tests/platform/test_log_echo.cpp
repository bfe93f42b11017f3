/*
 * Runs the driver with and without its verbose flag, makes one load fail, and compares the log the
 * driver returns with what reached its standard error: information lines depend on the flag, the
 * error line does not.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "tests/support/DriverSession.h"

namespace cake::test {
namespace {

struct EchoCase {
  const char* name;
  bool verbose;
};
// Makes GoogleTest print a case by its name instead of its raw bytes.
void PrintTo(const EchoCase& c, std::ostream* os) {
  *os << c.name;
}

class LogEcho : public ::testing::TestWithParam<EchoCase> {};

TEST_P(LogEcho, InformationReachesTheTerminalOnlyWhenVerboseErrorsAlways) {
  TempDir dir;
  DriverSession::Options o;
  o.errors = dir.file("stderr.txt");
  if (GetParam().verbose) o.flags = {"--verbose"};
  DriverSession d(o);
  ASSERT_EQ(d.step(5)["ok"], true);
  EXPECT_EQ(d.send({{"op", "load"}, {"scene", "Nowhere"}})["ok"], false);
  Json ring = d.send({{"op", "log"}})["lines"];
  // The session is closed before the file is read, so the driver has ended and its output is
  // complete.
  ASSERT_EQ(d.close(), 0);

  bool infoInRing = false;
  for (const Json& line : ring)
    infoInRing |= line["text"].get<std::string>().starts_with("Package Name IS :");
  EXPECT_TRUE(infoInRing) << "the driver's log keeps every line";
  std::stringstream terminal;
  terminal << std::ifstream(o.errors).rdbuf();
  EXPECT_NE(terminal.str().find("[error] Cannot load scene"), std::string::npos) << terminal.str();
  EXPECT_EQ(terminal.str().find("[info]") != std::string::npos, GetParam().verbose)
      << terminal.str();
}

INSTANTIATE_TEST_SUITE_P(Flags, LogEcho,
                         ::testing::Values(EchoCase{"plain", false}, EchoCase{"verbose", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cake::test
