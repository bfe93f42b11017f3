#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/SceneLoader.h"

namespace cake {

class World;

/// What the content check holds to: the scenes the game loads by name, the files it cannot run
/// without (paths relative to the content folder) and the names its code looks up in scenes.
struct SceneCheckDef {
  std::vector<std::string> required{};
  std::vector<std::string> requiredFiles{};
  std::vector<SceneLookups> lookups{};
};

/// The check of a world's content, made in steps: the first checks that every required scene
/// and file is there and that every operation a class calls later by name is one it offers,
/// each later step one scene file under content/scenes (in name order) with the names its code
/// looks up. A page takes a step a frame, so that no frame waits for the whole check.
class SceneCheck {
 public:
  /// A check of the content that def names; nothing is read until the first step.
  explicit SceneCheck(SceneCheckDef def) : def_(std::move(def)) {}

  /// Makes the next step in world (the same world at every step): its error, or nothing. The
  /// check is done after an error.
  std::optional<ContentError> step(World& world);
  /// Makes every step left; the first error, or nothing.
  std::optional<ContentError> run(World& world);
  /// True once every step is made or one has found an error.
  bool done() const { return done_; }

 private:
  std::optional<ContentError> checkNames(World& world);

  SceneCheckDef def_;
  std::vector<std::string> scenes_;  // the scene files, once the first step has listed them
  size_t next_ = 0;
  bool started_ = false;
  bool done_ = false;
};

}  // namespace cake
