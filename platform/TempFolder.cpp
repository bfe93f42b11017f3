/*
 * Makes the folder with mkdtemp and deletes it on destruction; a failed creation leaves path_
 * empty.
 */
#include "platform/TempFolder.h"

#include <stdlib.h>

#include <filesystem>

namespace cake {

namespace fs = std::filesystem;

TempFolder::TempFolder(const std::string& prefix) {
  std::error_code ec;
  fs::path tmp = fs::temp_directory_path(ec);
  if (ec) return;
  std::string pattern = (tmp / (prefix + "XXXXXX")).string();
  // mkdtemp writes the real name over the X's in pattern.
  if (mkdtemp(pattern.data())) path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  if (ok()) fs::remove_all(path_, ec);
}

}  // namespace cake
