#include <gtest/gtest.h>

#include "tests/serving/LevelPlayer.h"

namespace {

class LevelOne : public cake::test::LevelPlayer {
 protected:
  // One customer from the order to the outcome, read from the screen and served in time.
  void playCustomer() {
    Order o = readOrder();
    press("NextBtn");
    makeCake(o);
    if (HasFatalFailure()) return;
    topCake(o);
    if (HasFatalFailure()) return;
    packCake();
    if (HasFatalFailure()) return;
    serve();
    EXPECT_FALSE(shown("LevelFailBox")) << "served in time";
  }
};

TEST_F(LevelOne, ANewPlayerCompletesItAndOpensLevelTwo) {
  startLevelOne();
  ASSERT_FALSE(HasFatalFailure());
  playCustomer();  // the tutorial cake
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(s.prefs()["Demo"], 1);
  press("NextBtn");
  reachScene("CustomerOrder");
  playCustomer();  // a drawn one
  ASSERT_FALSE(HasFatalFailure());

  EXPECT_TRUE(shown("FinalPopups"));
  Json store = s.prefs();
  EXPECT_EQ(store["level"], 2);
  EXPECT_EQ(store["coin"], 10);
  EXPECT_EQ(store["Demo"], 1);
  press("NextLevelBtn");
  reachScene("SelectionScene");
  EXPECT_TRUE(until([&] { return pressable("Level2"); })) << "level 2 opens";
}

}  // namespace
