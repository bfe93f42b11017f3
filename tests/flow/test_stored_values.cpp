// Store values edited below the least the game can play with: they read as that least.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "tests/flow/FlowDriver.h"

using namespace cake::test;

namespace {

class LowStoredValue : public ::testing::TestWithParam<int> {};

// The test framework takes only letters, digits and underscores in a parameter name, so the sign
// is spelled out: -7 becomes "Minus7". The number is turned into text before its sign is dropped,
// so INT_MIN is never negated.
std::string valueName(const ::testing::TestParamInfo<int>& i) {
  std::string n = std::to_string(i.param);
  return n[0] == '-' ? "Minus" + n.substr(1) : n;
}

TEST_P(LowStoredValue, LevelOneStaysOpen) {
  FlowSession d;
  loadWith(d, "SelectionScene", {{"level", GetParam()}});
  Json first = d.send({{"op", "find"}, {"handler", "SelectionScene.SelectLevel"}, {"arg", 1}});
  ASSERT_TRUE(first.value("found", false));
  EXPECT_TRUE(first["object"]["button"]["interactable"].get<bool>());
  // Level two must stay shut, or a build that opened every level on a bad value would pass too.
  Json second = d.send({{"op", "find"}, {"handler", "SelectionScene.SelectLevel"}, {"arg", 2}});
  ASSERT_TRUE(second.value("found", false));
  EXPECT_FALSE(second["object"]["button"]["interactable"].get<bool>());
}

TEST_P(LowStoredValue, UnlockCountsOpenOneChoiceAtEachMachine) {
  FlowSession d;
  Json locks = {{"Demo", 1}};
  for (const char* key :
       {"CakeShapLock", "CakeColorLock", "CakeCreamLock", "ToppingLock", "TopLock"})
    locks[key] = GetParam();
  loadWith(d, "CakeMaking", locks);
  d.step(60);
  d.tapName("MoldBase");
  // The two checks together pin the count at exactly one: the first cover is gone and the second
  // remains.
  EXPECT_TRUE(d.find("MoldLockBg1").is_null()) << "the first mould's cover stays on";
  EXPECT_FALSE(d.find("MoldLockBg2").is_null());

  // This load passes no values of its own; it runs in the session already given the lock values
  // above.
  loadWith(d, "ToppingScene", {});
  d.step(2);
  EXPECT_TRUE(d.find("ToppingLockBg1").is_null()) << "the first topping's cover stays on";
  EXPECT_FALSE(d.find("ToppingLockBg2").is_null());
}

INSTANTIATE_TEST_SUITE_P(Values, LowStoredValue, ::testing::Values(0, -7, INT_MIN), valueName);

}  // namespace
