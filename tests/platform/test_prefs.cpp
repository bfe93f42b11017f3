/*
 * Exercises the integer store kept in an SQLite file, mostly by closing it and opening it again
 * through Prefs::open. Several tests go behind its back and write the file as raw bytes or through
 * the SQLite C API, then check what the next open makes of it. A file that cannot be used as a
 * store is expected to be moved aside under a ".broken-" name, reported by one error in the log,
 * and replaced by an empty store. Every test gets its own temporary folder and its own log, so
 * errors and backups can be counted exactly.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Prefs.h"

namespace cake {
namespace {
namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so callers that need real content must
// check for that.
std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& p, const std::string& bytes) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // next line can already open the file.
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a database file with the plain C API, as an editing tool would.
void sqlExec(const fs::path& file, const std::string& sql) {
  // The assertion below returns from this helper alone; the calling test goes on, though it is
  // marked as failed.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  // The message stays null on success, and sqlite3_free accepts null.
  sqlite3_free(err);
  sqlite3_close(db);
}

// Finds the files whose names start with the store's name plus ".broken-", leaving out the -wal
// and -shm companions so that one moved store counts once. The order is that of the directory
// listing, which is unspecified, so callers must not rely on it.
std::vector<fs::path> backupsOf(const fs::path& store) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(store.parent_path()))
    if (e.path().filename().string().rfind(store.filename().string() + ".broken-", 0) == 0 &&
        e.path().string().find("-wal") == std::string::npos &&
        e.path().string().find("-shm") == std::string::npos)
      out.push_back(e.path());
  return out;
}

class PrefsTest : public ::testing::Test {
 protected:
  PrefsTest() {
    std::string pattern = (fs::temp_directory_path() / "cake_prefs_XXXXXX").string();
    // mkdtemp fills in the X characters in place, which is why it gets the string's own buffer and
    // why the string is the folder's name afterwards. A failure throws, since fatal assertions
    // cannot be used in a constructor.
    dir = mkdtemp(pattern.data()) ? pattern : throw std::runtime_error("no temp folder");
    log.setEcho(false);
  }
  ~PrefsTest() override { fs::remove_all(dir); }

  // Picks the error lines alone, so notes at other levels do not disturb the counts in the tests.
  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    for (const auto& l : log.lines())
      if (l.level == Log::Level::Error) out.push_back(l.text);
    return out;
  }

  fs::path dir;
  Log log;
};

TEST_F(PrefsTest, ValuesSurviveReopenAndListSorted) {
  fs::path file = dir / "nested" / "folder" / "progress.db";  // parents are made on open
  {
    // The inner scope closes the store, so the reads further down come from the file and not from
    // an object still in memory.
    auto prefs = Prefs::open(file, log);
    prefs->setInt("level", 7);
    prefs->setInt("coin", 5);
    prefs->setInt("coin", 10);  // a rewrite replaces
    prefs->setInt("Demo", INT_MIN);
    prefs->setInt("ActiveLevel", INT_MAX);
    EXPECT_EQ(prefs->path(), file.string());
  }
  auto prefs = Prefs::open(file, log);
  EXPECT_EQ(prefs->getInt("level"), 7);
  EXPECT_EQ(prefs->getInt("coin"), 10);
  EXPECT_EQ(prefs->getInt("Demo"), INT_MIN);
  EXPECT_EQ(prefs->getInt("ActiveLevel"), INT_MAX);
  using Entries = std::vector<std::pair<std::string, int>>;
  // The order is by byte value, so capitals come before small letters: "Demo" stands ahead of
  // "coin".
  EXPECT_EQ(prefs->all(),
            (Entries{{"ActiveLevel", INT_MAX}, {"Demo", INT_MIN}, {"coin", 10}, {"level", 7}}));
  EXPECT_TRUE(errors().empty());
}

TEST_F(PrefsTest, MissingKeysReadTheirDefaultAndHasKeySeesWrites) {
  auto prefs = Prefs::open(dir / "p.db", log);
  EXPECT_EQ(prefs->getInt("level"), 0);
  EXPECT_EQ(prefs->getInt("level", 1), 1);
  EXPECT_FALSE(prefs->hasKey("ConsentSet"));
  prefs->setInt("ConsentSet", 0);  // a written 0 exists, and beats the default
  EXPECT_TRUE(prefs->hasKey("ConsentSet"));
  EXPECT_EQ(prefs->getInt("ConsentSet", 9), 0);
  EXPECT_FALSE(prefs->hasKey("consentset"));  // keys are case-sensitive
}

TEST_F(PrefsTest, EditedValuesOutsideInt32ReadClamped) {
  fs::path file = dir / "p.db";
  // The temporary store is closed at the end of this statement, before the SQL below touches the
  // file.
  Prefs::open(file, log)->setInt("seed", 1);  // a real store, then edited by hand
  sqlExec(file,
          "INSERT INTO prefs VALUES('coin', 5000000000), ('debt', -5000000000), "
          "('top', 9223372036854775807), ('exact', 2147483647)");
  auto prefs = Prefs::open(file, log);
  struct Case {
    const char* key;
    int expected;
  };
  // Clamping differs from a plain cast: 5000000000 cut to 32 bits would read as 705032704, and the
  // largest 64-bit value as -1. The last case sits exactly on the limit and must pass unchanged.
  for (Case c : {Case{"coin", INT_MAX}, {"debt", INT_MIN}, {"top", INT_MAX}, {"exact", INT_MAX}})
    EXPECT_EQ(prefs->getInt(c.key), c.expected) << c.key;
  // The listing must clamp in the same way as the single read.
  for (const auto& [key, value] : prefs->all())
    if (key == "coin") {
      EXPECT_EQ(value, INT_MAX);
    }
  EXPECT_TRUE(errors().empty());
}

TEST_F(PrefsTest, KeysWithSqlCharactersAreStoredLiterally) {
  fs::path file = dir / "p.db";
  // These hold quotes, a statement separator, wildcards and a parameter mark, all of which would
  // change the meaning of SQL built by joining strings. The key with a NUL needs its length of 10
  // given, or it would end after "nul".
  const std::vector<std::string> keys = {"it's",
                                         "say \"cake\"",
                                         "x'); DROP TABLE prefs; --",
                                         "%_*?",
                                         "?1",
                                         "",
                                         std::string("nul\0inside", 10),
                                         "kuchen \xC3\xBC"};
  {
    auto prefs = Prefs::open(file, log);
    for (size_t i = 0; i < keys.size(); ++i) prefs->setInt(keys[i], int(i) + 100);
  }
  auto prefs = Prefs::open(file, log);
  // The default of -1 lies outside the stored values, 100 to 107, so a lost key cannot pass for a
  // stored one.
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(prefs->getInt(keys[i], -1), int(i) + 100);
  EXPECT_EQ(prefs->getInt(std::string("nul"), -1), -1);  // the part before NUL is another key
  EXPECT_EQ(prefs->all().size(), keys.size());
  EXPECT_TRUE(errors().empty());
}

TEST_F(PrefsTest, WriteSurvivesTheProcessBeingKilled) {
  fs::path file = dir / "p.db";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child uses a log of its own, as whatever it writes to memory is lost to the parent
    // anyway.
    Log quiet;
    quiet.setEcho(false);
    auto prefs = Prefs::open(file, quiet);
    // The value must have reached the file by the time this returns, since nothing after it gets a
    // chance to flush.
    prefs->setInt("coin", 55);
    raise(SIGKILL);  // no destructor, no close
    // Reached only if the signal did not end the process. It stops the child from running on into
    // the rest of the test program, and the parent then sees an exit where it expects a signal.
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(Prefs::open(file, log)->getInt("coin"), 55);
  EXPECT_TRUE(errors().empty());
}

// One way to spoil a store: the function must leave a file with some content at the given path,
// because the test refuses an empty one.
struct Damage {
  const char* name;
  std::function<void(const fs::path&)> make;
};

class DamagedStoreTest : public PrefsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideWithOneErrorAndReplacedByAFreshStore) {
  fs::path file = dir / "progress.db";
  GetParam().make(file);
  // Read before the open, which moves the file away; the backup is compared with these bytes
  // later.
  const std::string oldBytes = readBytes(file);
  ASSERT_FALSE(oldBytes.empty());

  auto prefs = Prefs::open(file, log);
  ASSERT_EQ(errors().size(), 1u);
  std::vector<fs::path> backups = backupsOf(file);
  ASSERT_EQ(backups.size(), 1u);
  // The message must name both the store and its backup, so that a reader of the log can find the
  // old data.
  EXPECT_NE(errors()[0].find(file.string()), std::string::npos) << errors()[0];
  EXPECT_NE(errors()[0].find(backups[0].string()), std::string::npos) << errors()[0];
  EXPECT_EQ(readBytes(backups[0]), oldBytes);

  EXPECT_EQ(prefs->path(), file.string());
  EXPECT_TRUE(prefs->all().empty());
  prefs->setInt("level", 3);
  // Closes the replacement, so the next open proves that it was written to disk and is accepted
  // without a second error.
  prefs.reset();
  EXPECT_EQ(Prefs::open(file, log)->getInt("level"), 3);
  EXPECT_EQ(errors().size(), 1u);
}

// A real store with enough keys to fill several pages.
void makeStore(const fs::path& file) {
  // A separate log keeps anything reported here out of the test's error count.
  Log quiet;
  quiet.setEcho(false);
  auto prefs = Prefs::open(file, quiet);
  for (int i = 0; i < 400; ++i) prefs->setInt("key-with-a-long-name-" + std::to_string(i), i);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStoreTest,
    ::testing::Values(
        Damage{"RandomBytes",
               [](const fs::path& f) {
                 // A fixed seed gives the same bytes on every run, so a failure can be repeated.
                 std::mt19937 gen(7);
                 std::string bytes(8192, '\0');
                 for (char& c : bytes) c = char(gen());
                 writeBytes(f, bytes);
               }},
        Damage{"TextFile", [](const fs::path& f) { writeBytes(f, "level=3\ncoin=50\n"); }},
        Damage{"ZeroFilledPage", [](const fs::path& f) { writeBytes(f, std::string(4096, '\0')); }},
        Damage{"TruncatedStore",
               [](const fs::path& f) {
                 makeStore(f);
                 // The header at the start survives while the later pages are gone, so a look at
                 // the first bytes is not enough to notice the damage.
                 fs::resize_file(f, fs::file_size(f) / 2);
               }},
        Damage{"HeaderOnly",
               [](const fs::path& f) {
                 makeStore(f);
                 // An SQLite header is 100 bytes long, so this leaves the header and nothing of
                 // the first page's content.
                 fs::resize_file(f, 100);
               }},
        Damage{"OtherTable",
               [](const fs::path& f) {
                 // A sound database that is not a prefs store counts as damage too, and must be
                 // moved aside and not written into.
                 sqlExec(f, "CREATE TABLE scores(name TEXT, points INTEGER)");
               }},
        Damage{"PrefsWithOtherColumns",
               [](const fs::path& f) {
                 sqlExec(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER, note TEXT)");
               }},
        Damage{
            "PrefsWithoutPrimaryKey",
            [](const fs::path& f) { sqlExec(f, "CREATE TABLE prefs(key TEXT, value INTEGER)"); }},
        Damage{"PrefsBesideAnotherTable",
               [](const fs::path& f) {
                 // The prefs table itself is intact here; the extra table alone makes the store
                 // unacceptable.
                 makeStore(f);
                 sqlExec(f, "CREATE TABLE extra(x)");
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, ZeroLengthFileOpensAsFreshStoreWithoutError) {
  fs::path file = dir / "p.db";
  // SQLite treats an empty file as a new database, so unlike the zero-filled page this is no
  // damage and leaves no backup.
  writeBytes(file, "");
  auto prefs = Prefs::open(file, log);
  prefs->setInt("Privacy", 1);
  EXPECT_EQ(prefs->getInt("Privacy"), 1);
  EXPECT_TRUE(errors().empty());
  EXPECT_TRUE(backupsOf(file).empty());
  EXPECT_EQ(prefs->path(), file.string());
}

TEST_F(PrefsTest, RepeatedDamageKeepsEveryBackup) {
  fs::path file = dir / "p.db";
  writeBytes(file, std::string(600, 'A'));
  Prefs::open(file, log);
  // A backup name made from the time in seconds alone would collide here and lose the first file.
  writeBytes(file, std::string(600, 'B'));  // damaged again within the same second
  Prefs::open(file, log);
  std::vector<fs::path> backups = backupsOf(file);
  ASSERT_EQ(backups.size(), 2u);
  std::vector<std::string> contents = {readBytes(backups[0]), readBytes(backups[1])};
  // Sorted because the directory listing may return the two backups either way round.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{std::string(600, 'A'), std::string(600, 'B')}));
  EXPECT_EQ(errors().size(), 2u);
}

TEST_F(PrefsTest, BackupOfAWalStoreKeepsItsWal) {
  // A store of another game whose newest data still sits in its WAL, caught while open.
  fs::path donor = dir / "donor.db";
  fs::path file = dir / "p.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(donor.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; "
                         "CREATE TABLE scores(points INTEGER); INSERT INTO scores VALUES(42)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Copied while the connection is open: closing the last one would move the WAL's content into
  // the main file and delete the WAL. With automatic checkpoints off, the row is still waiting
  // there.
  fs::copy_file(donor, file);
  fs::copy_file(donor.string() + "-wal", file.string() + "-wal");
  sqlite3_close(db);
  const std::string oldBytes = readBytes(file), oldWal = readBytes(file.string() + "-wal");

  auto prefs = Prefs::open(file, log);
  EXPECT_EQ(errors().size(), 1u);
  EXPECT_TRUE(prefs->all().empty());
  std::vector<fs::path> backups = backupsOf(file);
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(readBytes(backups[0]), oldBytes);
  EXPECT_EQ(readBytes(backups[0].string() + "-wal"), oldWal);
  // SQLite looks for a WAL named after the database, so the row is found only if both files were
  // moved under matching names. The byte comparisons come first because using and closing the
  // backup can fold the WAL into it.
  ASSERT_EQ(sqlite3_open(backups[0].c_str(), &db), SQLITE_OK);
  // Starts at 0, so a failed query or a missing row shows up as a wrong number below.
  int points = 0;
  sqlite3_exec(
      db, "SELECT points FROM scores",
      [](void* out, int, char** values, char**) {
        *static_cast<int*>(out) = std::atoi(values[0]);
        return 0;
      },
      &points, nullptr);
  sqlite3_close(db);
  EXPECT_EQ(points, 42);
}

TEST_F(PrefsTest, UnwritableFolderFallsBackToMemory) {
  // A plain file where the folder should be: nothing can be created under it, even as root.
  writeBytes(dir / "blocker", "x");
  fs::path file = dir / "blocker" / "sub" / "p.db";
  auto prefs = Prefs::open(file, log);
  ASSERT_NE(prefs, nullptr);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find(file.string()), std::string::npos);
  // This is SQLite's own name for a database that lives in memory and vanishes when closed.
  EXPECT_EQ(prefs->path(), ":memory:");
  prefs->setInt("level", 4);
  EXPECT_EQ(prefs->getInt("level"), 4);
  EXPECT_TRUE(prefs->hasKey("level"));
  EXPECT_EQ(readBytes(dir / "blocker"), "x");
}

}  // namespace
}  // namespace cake
