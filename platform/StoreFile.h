#pragma once

namespace cake {

/// How the progress store keeps its file on this platform.
struct StoreFileRules {
  const char* journalMode;  ///< the journal_mode pragma's value
  const char* synchronous;  ///< the synchronous pragma's value
};

/// The rules here: WAL on the desktop (every committed write survives a kill); a rollback
/// journal in the browser, whose file system has no shared memory for WAL's index.
StoreFileRules storeFileRules();

/// Tells the platform that the store's folder changed (a committed write, a file set aside).
/// The browser copies the folder out to IndexedDB at once (one copy at a time; writes made
/// meanwhile go out with the next); elsewhere the file is already where it stays.
void storeFolderChanged();

}  // namespace cake
