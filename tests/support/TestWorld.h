#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Registry.h"
#include "platform/TempFolder.h"
#include "platform/World.h"

namespace cake::test {

/// A temporary folder removed when the test ends.
struct TempDir {
  TempFolder folder{"cake-test-"};
  std::filesystem::path path{folder.path()};
  std::string file(const std::string& name) const { return (path / name).string(); }
};

/// A world over a registry with a fresh store, for tests. contentDir defaults to the fixture.
struct TestWorld {
  explicit TestWorld(Registry& registry, std::string contentDir = fixtureContent(),
                     uint64_t seed = 1);
  World& operator*() { return *world; }
  World* operator->() { return world.get(); }
  /// Runs n frames of dt seconds.
  void frames(int n, float dt = 1.0f / 60);
  static std::string fixtureContent();
  /// The game's own content folder, for tests of the shipped scenes.
  static std::string shippedContent();

  TempDir dir;
  std::unique_ptr<World> world;
};

}  // namespace cake::test
