/*
 * Gives the fixed SQLite settings; a folder change needs no action.
 */
#include "platform/StoreFile.h"

namespace cake {

StoreFileRules storeFileRules() {
  return {"WAL", "NORMAL"};
}

void storeFolderChanged() {}

}  // namespace cake
