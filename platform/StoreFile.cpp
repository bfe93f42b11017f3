#include "platform/StoreFile.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace cake {

#ifdef __EMSCRIPTEN__

StoreFileRules storeFileRules() {
  return {"DELETE", "FULL"};
}

// The page's start-up script mounts the folder and owns the copy (platform/web/store.js).
EM_JS(void, cake_store_folder_changed, (), {
  if (Module.cakeshopSyncStore) Module.cakeshopSyncStore();
});

void storeFolderChanged() {
  cake_store_folder_changed();
}

#else

StoreFileRules storeFileRules() {
  return {"WAL", "NORMAL"};
}

void storeFolderChanged() {}

#endif

}  // namespace cake
