// Called away mid-order: the clock stands while the window is away and until the player taps.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/GameClasses.h"
#include "flow/RunState.h"
#include "platform/Object.h"
#include "platform/sdl/Events.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/TestWorld.h"

namespace cake {
namespace {

using test::mouseButton;

using test::windowEvent;

class ResumeHoldTest : public ::testing::TestWithParam<std::pair<Uint8, Uint8>> {
 protected:
  ResumeHoldTest() {
    registerGameClasses(registry);
    world = std::make_unique<test::TestWorld>(registry, test::TestWorld::shippedContent());
    installGameServices(**world);
    EXPECT_EQ((*world)->loadSceneNow("CustomerOrder"), "");
    world->frames(120);  // the order is shown and the clock runs
  }
  void feed(std::vector<SDL_Event> batch) {
    for (const SDL_Event& e : batch) events.handle(e, **world);
  }
  const RunState::Clock& clock() { return run(**world).clock; }
  bool overlayShown() {
    Object* o = (*world)->find("GoOnCanvas");
    return o && o->activeInHierarchy();
  }

  Registry registry;
  std::unique_ptr<test::TestWorld> world;
  sdl::Events events;
};

TEST_P(ResumeHoldTest, TheClockWaitsForATapAfterTheWindowWasAway) {
  auto [away, back] = GetParam();
  ASSERT_TRUE(clock().TimerStop) << "the clock should be running";
  float left = clock().Timer;
  feed({windowEvent(away)});
  world->frames(90);
  EXPECT_EQ(clock().Timer, left) << "away: the clock stands";
  EXPECT_FALSE(overlayShown());
  feed({windowEvent(back)});
  world->frames(90);
  EXPECT_TRUE(overlayShown()) << "back: the overlay waits";
  EXPECT_EQ(clock().Timer, left) << "and the clock with it";
  // The tap lands where the home button lies: the overlay takes it, the order stays.
  feed({mouseButton(SDL_MOUSEBUTTONDOWN, 90, 90)});
  world->frames(1);
  EXPECT_EQ(clock().Timer, left);
  feed({mouseButton(SDL_MOUSEBUTTONUP, 90, 90)});
  world->frames(1);
  EXPECT_EQ(clock().Timer, left) << "the frame of the tap still stands";
  EXPECT_FALSE(overlayShown());
  world->frames(1);
  EXPECT_LT(clock().Timer, left) << "from the next frame the clock runs";
  world->frames(30);
  EXPECT_EQ((*world)->activeScene(), "CustomerOrder") << "the tap did not reach the home button";
}

// A hidden page runs no frames: away and back again come between two frames.
TEST_P(ResumeHoldTest, AwayAndBackBetweenTwoFramesStillWaitsForATap) {
  auto [away, back] = GetParam();
  float left = clock().Timer;
  feed({windowEvent(away), windowEvent(back)});
  world->frames(30);
  EXPECT_TRUE(overlayShown()) << "back: the overlay waits";
  EXPECT_EQ(clock().Timer, left) << "and the clock with it";
}

INSTANTIATE_TEST_SUITE_P(
    WindowEvents, ResumeHoldTest,
    ::testing::Values(std::pair<Uint8, Uint8>{SDL_WINDOWEVENT_FOCUS_LOST,
                                              SDL_WINDOWEVENT_FOCUS_GAINED},
                      std::pair<Uint8, Uint8>{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                      std::pair<Uint8, Uint8>{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}));

}  // namespace
}  // namespace cake
