#include "tests/support/TestWorld.h"

#include "flow/Catalogue.h"
#include "platform/Registry.h"

namespace cake::test {

std::string TestWorld::fixtureContent() {
  return std::string(CAKE_SOURCE_DIR) + "/tests/fixtures/content";
}

std::string TestWorld::shippedContent() {
  return std::string(CAKE_SOURCE_DIR) + "/content";
}

TestWorld::TestWorld(Registry& registry, std::string contentDir, uint64_t seed) {
  WorldDef def{std::move(contentDir), dir.file("prefs.db"), seed, false};
  world = std::make_unique<World>(registry, def);
  // As the game's own start does, before any scene: the scenes' item rows come from it.
  installCatalogue(*world);
}

void TestWorld::frames(int n, float dt) {
  for (int i = 0; i < n; ++i) world->frame(dt);
}

}  // namespace cake::test
