// A damaged progress file through the real game: it starts anyway, says so once, keeps the
// damaged file beside the store and plays on a fresh one.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/DriverSession.h"

namespace cake::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string randomBytes(size_t n) {
  std::mt19937 rng(20240611);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng() & 0xff);
  return s;
}

// A store the game itself wrote, with progress in it, after a clean exit.
std::string realStore(const TempDir& dir) {
  std::string path = dir.file("real.db");
  DriverSession d(DriverSession::Options{1, path, ""});
  d.send({{"op", "setprefs"}, {"prefs", {{"level", 4}, {"coin", 35}, {"Privacy", 1}}}});
  d.step(10);
  EXPECT_EQ(d.close(), 0);
  return readBytes(path);
}

// A sound SQLite file that is not a progress store.
std::string sqliteFile(const TempDir& dir, const char* sql) {
  std::string path = dir.file("other.db");
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
  return readBytes(path);
}

std::vector<std::string> errorLines(DriverSession& d) {
  std::vector<std::string> out;
  const Json log = d.send({{"op", "log"}});
  for (const Json& l : log["lines"])
    if (l["level"] == "error") out.push_back(l["text"]);
  return out;
}

// True when text starts with exactly count digits (with count 0: one or more); rest is what
// follows them.
bool digitsThen(std::string_view text, size_t count, std::string_view& rest) {
  size_t n = 0;
  while (n < text.size() && std::isdigit(static_cast<unsigned char>(text[n]))) ++n;
  if (n == 0 || (count && n != count)) return false;
  rest = text.substr(n);
  return true;
}

// A backup's name: <store>.broken-YYYYMMDD-HHMMSS, maybe with a -n suffix.
bool isBackupName(std::string_view name, const std::string& store) {
  std::string_view rest;
  const std::string head = store + ".broken-";
  if (name.substr(0, head.size()) != head) return false;
  if (!digitsThen(name.substr(head.size()), 8, rest) || rest.substr(0, 1) != "-") return false;
  if (!digitsThen(rest.substr(1), 6, rest)) return false;
  return rest.empty() || (rest[0] == '-' && digitsThen(rest.substr(1), 0, rest) && rest.empty());
}

// Files set aside beside the store.
std::vector<fs::path> backups(const std::string& store) {
  const std::string storeName = fs::path(store).filename().string();
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(fs::path(store).parent_path()))
    if (isBackupName(e.path().filename().string(), storeName)) out.push_back(e.path());
  return out;
}

// What a first start with no file at all leaves in the store.
Json freshPrefs() {
  DriverSession d;
  return d.prefs();
}

struct DamagedCase {
  const char* name;
  std::function<std::string(const TempDir&)> bytes;
  bool damaged;  ///< false: the file is a sound (empty) store and must be used as it is
};

void PrintTo(const DamagedCase& c, std::ostream* os) {
  *os << c.name;
}

class DamagedStore : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedStore, StartsFreshKeepingTheDamagedFile) {
  TempDir dir;
  const std::string store = dir.file("progress.db");
  const std::string damaged = GetParam().bytes(dir);
  writeBytes(store, damaged);

  {
    DriverSession d(DriverSession::Options{1, store, ""});
    EXPECT_EQ(d.scene(), "MainMenu");
    std::vector<std::string> errors = errorLines(d);
    std::vector<fs::path> kept = backups(store);
    if (GetParam().damaged) {
      ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
      EXPECT_NE(errors[0].find("Progress store " + store), std::string::npos) << errors[0];
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_NE(errors[0].find(kept[0].string()), std::string::npos) << "names the backup";
      EXPECT_TRUE(readBytes(kept[0].string()) == damaged) << "the backup keeps the bytes";
    } else {
      EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
      EXPECT_TRUE(kept.empty());
    }
    EXPECT_EQ(d.prefs(), freshPrefs());
    d.send({{"op", "setprefs"}, {"prefs", {{"coin", 15}}}});
    EXPECT_EQ(d.close(), 0);
  }
  // The fresh store is a sound one: the next start uses it without a word.
  DriverSession again(DriverSession::Options{1, store, ""});
  EXPECT_TRUE(errorLines(again).empty());
  EXPECT_EQ(again.prefs()["coin"], 15);
  EXPECT_EQ(backups(store).size(), GetParam().damaged ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStore,
    ::testing::Values(
        DamagedCase{"RandomBytes", [](const TempDir&) { return randomBytes(8192); }, true},
        DamagedCase{"TruncatedToItsHeader",
                    [](const TempDir& d) { return realStore(d).substr(0, 100); }, true},
        DamagedCase{"TruncatedInItsTable",
                    [](const TempDir& d) {
                      std::string s = realStore(d);
                      return s.substr(0, s.size() * 4 / 5);
                    },
                    true},
        DamagedCase{"EmptyFile", [](const TempDir&) { return std::string(); }, false},
        DamagedCase{"AnotherDatabase",
                    [](const TempDir& d) {
                      return sqliteFile(d,
                                        "CREATE TABLE scores(player TEXT, points INTEGER);"
                                        "INSERT INTO scores VALUES('ann', 1200);");
                    },
                    true},
        DamagedCase{"PrefsTableOfAnotherShape",
                    [](const TempDir& d) {
                      return sqliteFile(d,
                                        "CREATE TABLE prefs(key TEXT, value TEXT, note TEXT);"
                                        "INSERT INTO prefs VALUES('level', 'nine', '');");
                    },
                    true}),
    [](const ::testing::TestParamInfo<DamagedCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace cake::test
