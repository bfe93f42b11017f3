/*
 * Reads the run's counters by field name through the driver and checks that a level lost to the
 * clock adds one failure.
 */
#include <gtest/gtest.h>

#include "tests/flow/FlowDriver.h"

using namespace cake::test;

namespace {

TEST(RunCounters, TheDriverReadsThemAndSeesATimeOutCount) {
  FlowSession d;
  Json served = d.send({{"op", "get"}, {"field", "GameManager.LevelCompleteCounter"}});
  ASSERT_EQ(served["ok"], true) << served.dump();
  EXPECT_EQ(served["value"], 1);
  EXPECT_EQ(d.get("GameManager.FailLevelNumber"), 0);
  EXPECT_EQ(d.send({{"op", "get"}, {"field", "GameManager.Nothing"}})["ok"], false);

  loadWith(d, "CustomerOrder", {{"Demo", 1}});
  d.step(90);  // the order is shown and the clock runs
  // 40 frames of 2 s make 80 s, more than level 1's 60 s clock.
  d.send({{"op", "step"}, {"frames", 40}, {"dt", 2.0}});
  ASSERT_TRUE(shown(d, "LevelFailBox"));
  EXPECT_EQ(d.get("GameManager.FailLevelNumber"), 1);
}

}  // namespace
