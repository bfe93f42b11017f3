// The windowed frame loop on SDL's dummy video driver (no display): it draws only what changed
// and rests while nothing moves, on a clock the test gives it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/World.h"
#include "platform/sdl/FrameLoop.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/Window.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/TestWorld.h"

namespace cake {
namespace {

class Pinger : public Behaviour {
 public:
  void Ping() { object().setLocalPosition({100, 0, 0}); }
};

class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    std::string error;
    window = sdl::Window::open(sdl::WindowOptions{600, 400, false}, error);
    ASSERT_TRUE(window) << error;
    registry.add<Pinger>("Pinger").operation("Ping", &Pinger::Ping);
    world = std::make_unique<test::TestWorld>(registry);
    Object& canvas = (*world)->create("Canvas");
    canvas.canvas = Canvas{};
    panel = &(*world)->create("Panel");
    panel->setParent(&canvas, false);
    panel->rect = UiRect{{200, 200}, false};
    panel->sprite = Sprite{};
    (*world)->frame(1.0f / 60);
    renderer =
        std::make_unique<sdl::Renderer>(window->renderer(), (*world)->resources(), (*world)->log());
    loop = std::make_unique<sdl::FrameLoop>(**world, *window, *renderer);
  }
  void TearDown() override {
    loop.reset();
    renderer.reset();
    window.reset();
    SDL_Quit();
  }
  // Runs frames a frame period apart; answers how many of them drew.
  int run(int frames) {
    int drawn = 0;
    for (int i = 0; i < frames; ++i) {
      now += sdl::FrameLoop::kFramePeriod;
      EXPECT_TRUE(loop->frame(now));
      drawn += loop->drew();
    }
    return drawn;
  }

  Registry registry;
  std::unique_ptr<sdl::Window> window;
  std::unique_ptr<test::TestWorld> world;
  std::unique_ptr<sdl::Renderer> renderer;
  std::unique_ptr<sdl::FrameLoop> loop;
  Object* panel = nullptr;
  double now = 100;
};

TEST_F(FrameLoopTest, AStillScreenIsDrawnOnceThenRests) {
  EXPECT_EQ(run(1), 1) << "the first frame is drawn";
  run(2);  // the window's own first events may ask for it once more
  EXPECT_EQ(run(30), 0) << "nothing changed";
  EXPECT_TRUE(loop->resting());
  EXPECT_EQ(loop->wakeAt(), sdl::FrameLoop::kNever) << "only input can wake it";
}

// Another window has the focus and the game stands still; the window is resized meanwhile (a
// browser clears its canvas then): the still picture is drawn again, not left blank.
TEST_F(FrameLoopTest, AHeldGameDrawsItsPictureAgainWhenTheWindowLosesIt) {
  run(20);
  SDL_Event away = test::windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  SDL_PushEvent(&away);
  EXPECT_EQ(run(5), 0) << "held still, nothing changed";
  SDL_Event resized = test::windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
  SDL_PushEvent(&resized);
  EXPECT_EQ(run(1), 1) << "the new size's picture";
  EXPECT_EQ(run(5), 0) << "then held still again";
}

TEST_F(FrameLoopTest, AMotionIsDrawnEveryFrameAtTheCap) {
  run(20);
  (*world)->motions().start(*panel, MotionDef{.kind = MotionKind::MoveLocal, .to = {300, 0, 0}});
  EXPECT_GE(run(25), 24) << "half a second of motion";
  EXPECT_FALSE(loop->resting());
  EXPECT_DOUBLE_EQ(loop->nextFrameAt(), now + sdl::FrameLoop::kFramePeriod);
  EXPECT_DOUBLE_EQ(loop->wakeAt(), loop->nextFrameAt());
  run(20);
  EXPECT_TRUE(loop->resting()) << "the motion has ended";
}

TEST_F(FrameLoopTest, ARestingLoopWakesForATimerAndCatchesUp) {
  run(20);
  Behaviour& pinger = panel->add<Pinger>();
  (*world)->invoke(pinger, "Ping", 2.0f);
  run(20);
  ASSERT_TRUE(loop->resting());
  double wake = loop->wakeAt();
  EXPECT_NEAR(wake - now, 2.0 - 20 * sdl::FrameLoop::kFramePeriod, 0.05);
  now = wake;
  EXPECT_TRUE(loop->frame(now));
  EXPECT_TRUE(loop->drew()) << "the timer fired after the rest and moved the panel";
  EXPECT_FLOAT_EQ(panel->localPosition().x, 100);
}

}  // namespace
}  // namespace cake
