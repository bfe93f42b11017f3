/*
 * Integer settings kept by key in one SQLite table. Opening checks the file's integrity and schema
 * before preparing the three statements that reads, writes and listing share. A damaged file is
 * renamed and replaced by a new store, while one that is merely blocked stays in place and the run
 * falls back to memory. Without a database the statements are null, which the accessors test
 * before use. Successful writes, and a successful open on disk, are reported through
 * storeFolderChanged().
 */
#include "platform/Prefs.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/Log.h"
#include "platform/StoreFile.h"

namespace cake {
namespace fs = std::filesystem;

namespace {

// schemaProblem() compares stores with these column names, their order and the primary key, so a
// change here needs the same change there.
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
constexpr const char* kGet = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kSet =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kAll = "SELECT key, value FROM prefs ORDER BY key";

// Resets a statement when a read or write is done with it, whatever way it ends.
class Statement {
 public:
  explicit Statement(sqlite3_stmt* s) : s_(s) {}
  // The statements are shared between calls, so each must be rewound before its next use. Clearing
  // the bindings also drops the pointer to the caller's key, which was bound without a copy.
  ~Statement() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_;
};

int clampToInt(sqlite3_int64 v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// Errors that say "this file is not a sound store", as opposed to "the disk or another
// process is in the way", where the file must be left alone.
bool damagedCode(int code) {
  // Extended codes carry the primary code in their low byte: SQLITE_IOERR_READ is 266, and 266 &
  // 0xff is 10, SQLITE_IOERR. Codes not listed, such as SQLITE_CORRUPT and SQLITE_NOTADB, count as
  // damage.
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return false;
    default:
      return true;
  }
}

std::string timeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

bool exists(const std::string& p) {
  std::error_code ec;
  // Links are not followed, so a dangling link still counts as a name in use.
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Runs one statement without parameters and keeps every row's first column as text.
int queryTexts(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      rows.emplace_back(t ? t : "");
    }
  }
  sqlite3_finalize(s);
  // A finished run ends in SQLITE_DONE, which callers see as SQLITE_OK. After an error, rows may
  // still hold what was read before it.
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Empty schema: fresh. Otherwise only the prefs table (and its own indexes) with exactly the
// columns key (the primary key) and value may be there.
std::optional<std::string> schemaProblem(sqlite3* db, bool& fresh, int& rc) {
  // The caller needs rc along with the text: a problem with rc at SQLITE_OK means the schema was
  // read and does not fit, any other rc means it could not be read.
  std::vector<std::string> foreign, columns;
  rc = queryTexts(db,
                  "SELECT name FROM sqlite_schema WHERE tbl_name <> 'prefs' AND name NOT LIKE "
                  "'sqlite\\_%' ESCAPE '\\'",
                  foreign);
  if (rc != SQLITE_OK) return std::string(sqlite3_errmsg(db));
  // A missing table gives no rows, which leaves columns empty for a new file. pk is the column's
  // place in the primary key counted from 1, or 0 outside it, hence "key:1" and "value:0" below.
  rc = queryTexts(db, "SELECT name || ':' || pk FROM pragma_table_info('prefs') ORDER BY cid",
                  columns);
  if (rc != SQLITE_OK) return std::string(sqlite3_errmsg(db));
  fresh = foreign.empty() && columns.empty();
  if (!foreign.empty()) return "holds other tables (" + foreign.front() + ")";
  if (!fresh && columns != std::vector<std::string>{"key:1", "value:0"})
    return std::string("its prefs table has other columns");
  return std::nullopt;
}

// Moves the file and its WAL companions to path.broken-<time>[-n]; the backup name or nothing.
std::optional<std::string> moveAside(const std::string& path) {
  std::string base = path + ".broken-" + timeStamp();
  std::string backup = base;
  // All three names must be free, or a rename could overwrite part of an earlier backup made in
  // the same second.
  for (int n = 1; exists(backup) || exists(backup + "-wal") || exists(backup + "-shm"); ++n)
    backup = base + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path, backup, ec);
  if (ec) return std::nullopt;
  for (const char* side : {"-wal", "-shm"}) {
    if (!exists(path + side)) continue;
    fs::rename(path + side, backup + side, ec);
    if (ec) fs::remove(path + side, ec);  // a stale companion must not join the fresh store
  }
  return backup;
}

}  // namespace

struct Prefs::Impl {
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* all = nullptr;
  Log* log = nullptr;

  // Statements are finalized before their connection closes. Null pointers are harmless to these
  // calls, so an Impl that never opened a database can be destroyed too.
  ~Impl() {
    sqlite3_finalize(get);
    sqlite3_finalize(set);
    sqlite3_finalize(all);
    sqlite3_close_v2(db);
  }

  // Damaged lets open() move the file aside; Unusable leaves it where it is.
  enum class Outcome { Ok, Damaged, Unusable };
  struct Attempt {
    std::unique_ptr<Impl> impl;
    Outcome outcome = Outcome::Ok;
    std::string why;
  };
  // Opens and checks the store at path.
  static Attempt tryOpen(const std::string& path, Log& log);
  static Attempt failed(Attempt a, Outcome o, std::string why);
  // Looks key up; true with the stored value when found.
  bool lookup(const std::string& key, sqlite3_int64& value, bool& isNull) const;

  // Call this before the statement is reset or another SQLite call is made, since sqlite3_errmsg()
  // describes the latest one.
  void fail(const std::string& what) const {
    log->error("Progress store: " + what + " failed: " + sqlite3_errmsg(db));
  }
};

Prefs::Impl::Attempt Prefs::Impl::failed(Attempt a, Outcome o, std::string why) {
  a.outcome = o;
  a.why = std::move(why);
  // Closing must not fold a WAL into the file: the backup keeps the bytes as they were.
  if (a.impl && a.impl->db)
    sqlite3_db_config(a.impl->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Closes the database before open() renames the file. The null impl is also how open() notices
  // that the memory store failed.
  a.impl.reset();
  return a;
}

Prefs::Impl::Attempt Prefs::Impl::tryOpen(const std::string& path, Log& log) {
  Attempt a;
  a.impl = std::make_unique<Impl>();
  Impl& im = *a.impl;
  im.log = &log;
  // SQLite puts off reading the file, so damaged content usually shows up in the check below and
  // not here.
  int rc =
      sqlite3_open_v2(path.c_str(), &im.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return failed(std::move(a), Outcome::Unusable, sqlite3_errstr(rc));
  // From here on rc may be an extended code, which is why damagedCode() masks it.
  sqlite3_extended_result_codes(im.db, 1);
  // Waits up to two seconds for another connection's lock before giving SQLITE_BUSY.
  sqlite3_busy_timeout(im.db, 2000);

  std::vector<std::string> check;
  rc = queryTexts(im.db, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK)
    return failed(std::move(a), damagedCode(rc) ? Outcome::Damaged : Outcome::Unusable,
                  sqlite3_errmsg(im.db));
  // A sound database answers with the single row "ok"; otherwise the rows describe what is wrong.
  if (check != std::vector<std::string>{"ok"})
    return failed(std::move(a), Outcome::Damaged,
                  "integrity check: " + (check.empty() ? std::string("no answer") : check[0]));

  bool fresh = false;
  if (auto problem = schemaProblem(im.db, fresh, rc))
    return failed(std::move(a),
                  rc == SQLITE_OK || damagedCode(rc) ? Outcome::Damaged : Outcome::Unusable,
                  *problem);
  StoreFileRules rules = storeFileRules();
  sqlite3_exec(im.db, (std::string("PRAGMA journal_mode=") + rules.journalMode).c_str(), nullptr,
               nullptr, nullptr);
  sqlite3_exec(im.db, (std::string("PRAGMA synchronous=") + rules.synchronous).c_str(), nullptr,
               nullptr, nullptr);
  // Must come before the statements are prepared, because preparing them fails without the table.
  if (fresh && (rc = sqlite3_exec(im.db, kCreate, nullptr, nullptr, nullptr)) != SQLITE_OK)
    return failed(std::move(a), Outcome::Unusable, sqlite3_errmsg(im.db));

  for (auto [sql, stmt] : {std::pair{kGet, &im.get}, {kSet, &im.set}, {kAll, &im.all}}) {
    rc = sqlite3_prepare_v3(im.db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    if (rc != SQLITE_OK)
      return failed(std::move(a), damagedCode(rc) ? Outcome::Damaged : Outcome::Unusable,
                    sqlite3_errmsg(im.db));
  }
  return a;
}

bool Prefs::Impl::lookup(const std::string& key, sqlite3_int64& value, bool& isNull) const {
  if (!get) return false;
  Statement u(get);
  // SQLITE_STATIC makes no copy; key outlives u, so the pointer holds until the bindings are
  // cleared.
  sqlite3_bind_text(u.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  int rc = sqlite3_step(u.get());
  if (rc == SQLITE_ROW) {
    isNull = sqlite3_column_type(u.get(), 0) == SQLITE_NULL;
    value = sqlite3_column_int64(u.get(), 0);
    return true;
  }
  if (rc != SQLITE_DONE) fail("reading a key");
  return false;
}

std::unique_ptr<Prefs> Prefs::open(const std::string& path, Log& log) {
  const std::string memory = ":memory:";
  try {
    if (!path.empty() && path != memory) {
      std::error_code ec;
      fs::path parent = fs::path(path).parent_path();
      // An error here is not examined, as the open that follows fails if the folder is missing.
      if (!parent.empty()) fs::create_directories(parent, ec);

      Impl::Attempt a = Impl::tryOpen(path, log);
      if (a.outcome == Impl::Outcome::Damaged) {
        if (auto backup = moveAside(path)) {
          log.error("Progress store " + path + " was unreadable (" + a.why + "); moved it to " +
                    *backup + " and started a fresh store");
          // The path is free now, so this attempt creates a new file. If it fails as well, the
          // memory store below takes over.
          a = Impl::tryOpen(path, log);
        } else {
          a.why += "; it could not be moved aside";
        }
      }
      if (a.outcome == Impl::Outcome::Ok) {
        storeFolderChanged();  // a fresh store or a file set aside is kept like a write
        return std::unique_ptr<Prefs>(new Prefs(std::move(a.impl), path));
      }
      log.error("Progress store " + path + " cannot be used (" + a.why +
                "); progress is kept in memory for this run only");
    }
    // An empty path or ":memory:" comes straight here, without an error in the log.
    Impl::Attempt m = Impl::tryOpen(memory, log);
    if (!m.impl) {  // no SQLite at all: every read gives its default, writes are dropped
      m.impl = std::make_unique<Impl>();
      m.impl->log = &log;
    }
    return std::unique_ptr<Prefs>(new Prefs(std::move(m.impl), memory));
  } catch (const std::exception& e) {
    log.error(std::string("Progress store: ") + e.what());
    auto impl = std::make_unique<Impl>();
    impl->log = &log;
    return std::unique_ptr<Prefs>(new Prefs(std::move(impl), memory));
  }
}

Prefs::Prefs(std::unique_ptr<Impl> impl, std::string path)
    : impl_(std::move(impl)), path_(std::move(path)) {}

Prefs::~Prefs() = default;

int Prefs::getInt(const std::string& key, int def) const {
  sqlite3_int64 v = 0;
  bool isNull = false;
  // A stored NULL gives the default although hasKey() reports the key as present. The schema check
  // does not compare constraints, so an accepted table may allow NULL.
  if (!impl_->lookup(key, v, isNull) || isNull) return def;
  return clampToInt(v);
}

bool Prefs::hasKey(const std::string& key) const {
  sqlite3_int64 v = 0;
  bool isNull = false;
  return impl_->lookup(key, v, isNull);
}

void Prefs::setInt(const std::string& key, int value) {
  if (!impl_->set) return;
  Statement u(impl_->set);
  sqlite3_bind_text(u.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int64(u.get(), 2, value);
  if (sqlite3_step(u.get()) != SQLITE_DONE)
    impl_->fail("writing \"" + key + "\"");
  else
    storeFolderChanged();
}

bool Prefs::kept() const {
  // The memory fallback also has a set statement, so the path is what tells the two apart.
  return impl_->set != nullptr && path_ != ":memory:";
}

std::vector<std::pair<std::string, int>> Prefs::all() const {
  std::vector<std::pair<std::string, int>> out;
  if (!impl_->all) return out;
  Statement u(impl_->all);
  int rc;
  while ((rc = sqlite3_step(u.get())) == SQLITE_ROW) {
    auto* k = reinterpret_cast<const char*>(sqlite3_column_text(u.get(), 0));
    // Asked for after the text, so it is the length of that same UTF-8 form; using it keeps keys
    // with embedded zero bytes whole.
    int n = sqlite3_column_bytes(u.get(), 0);
    out.emplace_back(k ? std::string(k, n) : std::string(),
                     clampToInt(sqlite3_column_int64(u.get(), 1)));
  }
  // The rows read before the error are still returned.
  if (rc != SQLITE_DONE) impl_->fail("listing keys");
  return out;
}

}  // namespace cake
