#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/serving/LevelPlayer.h"

namespace {

// Where in the first customer's visit the clock is left to run out.
enum class Stop { CakeMaking, Topping, Packing, Serving };

std::ostream& operator<<(std::ostream& os, Stop s) {
  const char* names[] = {"CakeMaking", "ToppingScene", "PackingScene", "ServingScene"};
  return os << names[static_cast<int>(s)];
}

class TimeOutIn : public cake::test::LevelPlayer, public ::testing::WithParamInterface<Stop> {
 protected:
  // Plays the tutorial customer up to the station and waits there.
  void playTo(Stop stop) {
    startLevelOne();
    if (HasFatalFailure()) return;
    Order o = readOrder();
    press("NextBtn");
    reachScene("CakeMaking");
    if (stop == Stop::CakeMaking || HasFatalFailure()) return;
    makeCake(o);
    if (stop == Stop::Topping || HasFatalFailure()) return;
    topCake(o);
    if (stop == Stop::Packing || HasFatalFailure()) return;
    packCake();
  }
};

TEST_P(TimeOutIn, HomeLeavesNoCarriedObjectBehind) {
  playTo(GetParam());
  ASSERT_FALSE(HasFatalFailure());
  // Level 1 gives a minute per customer.
  ASSERT_TRUE(until([&] { return shown("LevelFailBox"); }, 400)) << "the clock never ran out";
  EXPECT_EQ(s.find("Main Camera")["world"], Json::array({0, 0, -10}));
  press("FailHomeBtn");
  reachScene("MainMenu");
  for (const char* carried : {"TimerCanvas", "CakeOrder", "ColliderMold", "belt"})
    EXPECT_TRUE(s.find(carried).is_null()) << carried << " was left behind";
}

INSTANTIATE_TEST_SUITE_P(Driven, TimeOutIn,
                         ::testing::Values(Stop::CakeMaking, Stop::Topping, Stop::Packing,
                                           Stop::Serving));

}  // namespace
