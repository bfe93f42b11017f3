#include "tests/support/TestWorld.h"

#include <atomic>
#include <random>

#include "platform/Registry.h"

namespace cake::test {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  path = std::filesystem::temp_directory_path() /
         ("cake-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

std::string TestWorld::fixtureContent() {
  return std::string(CAKE_SOURCE_DIR) + "/tests/fixtures/content";
}

TestWorld::TestWorld(Registry& registry, std::string contentDir, uint64_t seed) {
  WorldDef def{std::move(contentDir), dir.file("prefs.db"), seed, false};
  world = std::make_unique<World>(registry, def);
}

void TestWorld::frames(int n, float dt) {
  for (int i = 0; i < n; ++i) world->frame(dt);
}

}  // namespace cake::test
