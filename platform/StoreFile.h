#pragma once

namespace cake {

/// How the progress store keeps its file on this platform.
struct StoreFileRules {
  const char* journalMode;  ///< the journal_mode pragma's value
  const char* synchronous;  ///< the synchronous pragma's value
};

/// The rules here: WAL (every committed write survives a kill). The page keeps no SQLite file:
/// its store is platform/web/Prefs.cpp.
StoreFileRules storeFileRules();

/// Tells the platform that the store's folder changed (a committed write, a file set aside).
/// On the desktop the file is already where it stays.
void storeFolderChanged();

}  // namespace cake
