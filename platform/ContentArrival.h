#pragma once

#include <string>

namespace cake {

/// Which content files are here yet. On the desktop every file is on disk from the start (this
/// base says so); in a page the files come after the first frame, and the front end installs
/// its own answer. A scene load waits until its scene is here; a sound asked for before its
/// file came is held until it comes.
class ContentArrival {
 public:
  virtual ~ContentArrival() = default;
  /// True once every file the scene needs has come.
  virtual bool sceneHere(const std::string& scene) {
    (void)scene;
    return true;
  }
  /// True once the content file at a path relative to the content folder has come; a file
  /// that is not coming at all (none such) counts as here.
  virtual bool fileHere(const std::string& relative) {
    (void)relative;
    return true;
  }
  /// Told when a scene load starts (true) or stops (false) waiting for its files, so that the
  /// front end can show what it waits for.
  virtual void sceneWaits(const std::string& scene, bool waits) {
    (void)scene;
    (void)waits;
  }
};

}  // namespace cake
