#include <gtest/gtest.h>

#include "platform/sdl/Events.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/TestWorld.h"

namespace cake {
namespace {

using test::windowEvent;

// A hidden page holds the game from outside SDL; SDL's own shown and hidden events, which
// arrive late (only with the next frame), neither end the hold nor are lost under it.
TEST(EventsHold, HoldAndSdlBackgroundAddUp) {
  Registry registry;
  test::TestWorld w(registry);
  sdl::Events events;  // window events need no real window
  auto background = [&] { return w->app().backgrounded(); };

  events.setHeld(true, *w);
  EXPECT_TRUE(background());
  events.handle(windowEvent(SDL_WINDOWEVENT_HIDDEN), *w);
  events.handle(windowEvent(SDL_WINDOWEVENT_SHOWN), *w);
  EXPECT_TRUE(background()) << "shown again, but the page still holds the game";
  events.setHeld(false, *w);
  EXPECT_FALSE(background());

  events.handle(windowEvent(SDL_WINDOWEVENT_HIDDEN), *w);
  events.setHeld(true, *w);
  events.setHeld(false, *w);
  EXPECT_TRUE(background()) << "the window is still hidden";
  events.handle(windowEvent(SDL_WINDOWEVENT_SHOWN), *w);
  EXPECT_FALSE(background());
}

}  // namespace
}  // namespace cake
