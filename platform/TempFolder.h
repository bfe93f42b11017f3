#pragma once

#include <string>

namespace cake {

/// A fresh folder with a unique name in the system's temporary directory, removed with all it
/// holds when its owner goes. Whatever keeps files open in it must close them first.
class TempFolder {
 public:
  /// Makes "<temporary directory>/<prefix>XXXXXX"; ok() is false when it cannot.
  explicit TempFolder(const std::string& prefix);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  /// True when the folder was made.
  bool ok() const { return !path_.empty(); }
  /// The folder (empty when it could not be made).
  const std::string& path() const { return path_; }
  /// The path of a file named name inside the folder.
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace cake
