/*
 * Calls the level selection handler directly on a world with the real game classes and content,
 * then reads the counter from that world's run state.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameClasses.h"
#include "flow/RunState.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "tests/support/TestWorld.h"

using namespace cake;
using cake::test::TestWorld;

namespace {

// Customers served in one level must not count towards another one chosen later.
TEST(LevelChoice, ChoosingALevelStartsItsCustomerCountAgain) {
  Registry registry;
  registerGameClasses(registry);
  TestWorld w(registry, std::string(CAKE_SOURCE_DIR) + "/content");
  ASSERT_EQ(w->loadSceneNow("SelectionScene"), "");
  w.frames(1);
  // A leftover count of 3 must become 1, not 0 or 4: the count starts at 1.
  run(*w).counters.LevelCompleteCounter = 3;
  Behaviour* selection = w->firstOfClass("SelectionScene");
  ASSERT_NE(selection, nullptr);
  ASSERT_TRUE(w->call(*selection, "SelectLevel", 2));
  EXPECT_EQ(run(*w).counters.LevelCompleteCounter, 1);
}

}  // namespace
