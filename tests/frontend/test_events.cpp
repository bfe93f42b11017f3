// The window's events as the game sees them, fed without a display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameClasses.h"
#include "platform/Object.h"
#include "platform/sdl/Events.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/TestWorld.h"

namespace cake {
namespace {

using test::mouseButton;

SDL_Event keyEvent(Uint32 type, SDL_Scancode code) {
  SDL_Event e{};
  e.type = type;
  e.key.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  return e;
}

// The main menu with its notice read, so the back key may open the exit popup.
class MainMenuEvents : public ::testing::Test {
 protected:
  MainMenuEvents() {
    registerGameClasses(registry);
    world = std::make_unique<test::TestWorld>(registry, test::TestWorld::shippedContent());
    installGameServices(**world);
    (*world)->prefs().setInt("Privacy", 1);
    EXPECT_EQ((*world)->loadSceneNow("MainMenu"), "");
    world->frames(2);
  }
  bool popupShown() {
    Object* popup = (*world)->find("ExitPopBg");
    return popup && popup->activeInHierarchy();
  }
  void feed(const std::vector<SDL_Event>& batch) {
    for (const SDL_Event& e : batch) events.handle(e, **world);
  }

  Registry registry;
  std::unique_ptr<test::TestWorld> world;
  sdl::Events events;
};

TEST_F(MainMenuEvents, ABackTapBetweenTwoFramesOpensTheExitPopup) {
  for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
    ASSERT_FALSE(popupShown());
    feed({keyEvent(SDL_KEYDOWN, key), keyEvent(SDL_KEYUP, key)});
    world->frames(1);
    EXPECT_TRUE(popupShown()) << "a press released before the frame still counts, key " << key;
    EXPECT_FALSE((*world)->input().backHeld()) << "and only for that frame";
    Behaviour* popup = (*world)->firstOfClass("ExitPopUp");
    ASSERT_NE(popup, nullptr);
    (*world)->call(*popup, "NoButton");
    world->frames(1);
  }
}

TEST_F(MainMenuEvents, AHeldBackKeyStaysHeldUntilItComesUp) {
  feed({keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE)});
  world->frames(3);
  EXPECT_TRUE((*world)->input().backHeld());
  feed({keyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE)});
  world->frames(1);
  EXPECT_FALSE((*world)->input().backHeld());
  EXPECT_TRUE(popupShown());
}

TEST_F(MainMenuEvents, AClickOnPlayLeavesForLevelSelection) {
  // The window is the reference frame here: Play lies at its centre, 250 px below the middle.
  feed({mouseButton(SDL_MOUSEBUTTONDOWN, 750, 750)});
  world->frames(1);
  feed({mouseButton(SDL_MOUSEBUTTONUP, 750, 750)});
  world->frames(2);
  EXPECT_EQ((*world)->activeScene(), "SelectionScene");
}

}  // namespace
}  // namespace cake
