#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace cake {

class Log;

/// The progress store: signed 32-bit integers by string key. On the desktop one SQLite table,
/// every write committed before it returns; a file that is not a sound store is moved aside to a
/// backup named with the time (logged as an error) and replaced by a fresh store. In a page the
/// values live in memory and each write goes out to IndexedDB at once (platform/web/store.js).
class Prefs {
 public:
  /// Opens (or creates) the store at path, making missing folders. Never fails: a broken file
  /// is set aside first; when no file can be made the store lives in memory for this run
  /// (path() is then ":memory:"). The log must outlive the store.
  static std::unique_ptr<Prefs> open(const std::string& path, Log& log);
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  /// The value of key, or def when the key was never written. A value an edited file holds
  /// outside the 32-bit range reads as the nearest 32-bit value.
  int getInt(const std::string& key, int def = 0) const;
  /// Writes key at once.
  void setInt(const std::string& key, int value);
  /// True when key was ever written.
  bool hasKey(const std::string& key) const;
  /// Every key with its value, sorted by key.
  std::vector<std::pair<std::string, int>> all() const;
  /// The file this store lives in.
  const std::string& path() const { return path_; }
  /// True while what is written is kept for the next start (false for a store in memory, a
  /// page without IndexedDB, or a page whose store could not be read).
  bool kept() const;

 private:
  struct Impl;
  explicit Prefs(std::unique_ptr<Impl> impl, std::string path);
  std::unique_ptr<Impl> impl_;
  std::string path_;
};

}  // namespace cake
