// When the world may change by itself, so a front end can rest while it stands still.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Routine.h"
#include "platform/World.h"
#include "tests/support/TestWorld.h"

namespace cake {
namespace {

// Infinity equals itself, so EXPECT_EQ can compare it exactly.
constexpr float kNever = std::numeric_limits<float>::infinity();

// Counts down in its update, as a level clock does.
class Countdown : public Behaviour {
 public:
  void update() override {
    // The read of deltaTime has to stay behind the check: it is the read that marks the world as
    // moving, and a stopped clock that made it anyway would never let the world rest.
    if (running) left -= world().time().deltaTime();
  }
  bool running = false;
  float left = 10;
};

// Waits in a routine, then shows its object.
class Waiter : public Behaviour {
 public:
  void start() override { startRoutine(Run()); }
  Routine Run() {
    co_await Wait{1.5f};
    object().setActive(false);
  }
  void Ping() { ++pings; }
  int pings = 0;
};

Registry stillRegistry() {
  Registry r;
  r.add<Countdown>("Countdown");
  r.add<Waiter>("Waiter").operation("Ping", &Waiter::Ping);
  return r;
}

class Stillness : public ::testing::Test {
 protected:
  // Runs frames until the world has stood still for one, at most a second's worth.
  float settle() {
    // A frame has to run before the answer counts, since stillFor is 0 after a frame that changed
    // something. A result of 0 means that the world never came to rest in 60 frames.
    for (int i = 0; i < 60; ++i) {
      world->frame(1.0f / 60);
      if (world->stillFor() > 0) return world->stillFor();
    }
    return 0;
  }
  // Has to stay above world, which is built from it: members are initialised in the order they are
  // declared.
  Registry registry = stillRegistry();
  test::TestWorld world{registry};
};

TEST_F(Stillness, AnEmptyWorldWaitsForInput) {
  EXPECT_EQ(world->stillFor(), 0) << "nothing has run yet";
  EXPECT_EQ(settle(), kNever);
  world->input().push(TouchPhase::Down, {10, 10});
  EXPECT_EQ(world->stillFor(), 0) << "a touch waits to be handled";
  world->frame(1.0f / 60);
  EXPECT_EQ(world->stillFor(), 0) << "the finger is held";
  world->input().push(TouchPhase::Up, {10, 10});
  EXPECT_EQ(settle(), kNever);
  // Pressed and released with no frame between: the button is up again, yet the tap still needs a
  // frame in which it can be seen.
  world->input().setBack(true);
  world->input().setBack(false);
  EXPECT_EQ(world->stillFor(), 0) << "a back tap waits for its frame";
}

TEST_F(Stillness, AMotionOrALoopingAnimationKeepsItMoving) {
  Object& o = world->create("Mover");
  world->motions().start(o, MotionDef{.kind = MotionKind::MoveLocal, .to = {1, 0, 0}});
  world->frame(1.0f / 60);
  EXPECT_EQ(world->stillFor(), 0);
  world.frames(40);  // the half-second motion has ended
  EXPECT_EQ(settle(), kNever);

  AnimatorDef def;
  AnimState bob;
  bob.name = "Bob";
  bob.duration = 1;
  bob.loop = true;
  bob.keys = {AnimKey{}};
  def.states = {bob};
  def.initial = "Bob";
  o.animator = Animator(def);
  world.frames(120);
  EXPECT_EQ(world->stillFor(), 0) << "a looping state never rests";
  o.animator->setEnabled(false);
  EXPECT_EQ(settle(), kNever);
  def.states[0].loop = false;
  // A new animator starts the state again from its beginning: 30 frames are half of its one
  // second, 70 are past its end.
  o.animator = Animator(def);
  world.frames(30);
  EXPECT_EQ(world->stillFor(), 0) << "a state still running";
  world.frames(40);
  EXPECT_EQ(settle(), kNever) << "a state that has ended";
}

TEST_F(Stillness, AnUpdateThatReadsTheClockKeepsItRunning) {
  auto& clock = world->create("Clock").add<Countdown>();
  EXPECT_EQ(settle(), kNever) << "a stopped clock reads no time";
  clock.running = true;
  world.frames(5);
  EXPECT_EQ(world->stillFor(), 0);
  EXPECT_LT(clock.left, 10);
}

TEST_F(Stillness, TimersAndRoutineWaitsSayWhenTheyEnd) {
  auto& waiter = world->create("Waiter").add<Waiter>();
  float still = settle();
  // settle runs at least one frame, so a little of the wait has gone by the time it answers: 1.5
  // less 1/60 is about 1.483.
  EXPECT_NEAR(still, 1.5f - 1.0f / 60, 0.02f) << "the routine's wait";
  world->invoke(waiter, "Ping", 0.5f);
  world->frame(1.0f / 60);
  float timer = settle();
  // The routine has more than a second left and the call about half of one, so the smaller is
  // given.
  EXPECT_NEAR(timer, 0.5f, 0.05f) << "the nearer timer";
  world->time().setTimeScale(0.5f);
  // The wait counts game time but stillFor answers in real time: 0.47 s of game time takes 0.94 s
  // at half speed.
  EXPECT_NEAR(world->stillFor(), 2 * timer, 1e-4f) << "game time at half speed";
  world->time().setTimeScale(0);
  EXPECT_EQ(world->stillFor(), kNever) << "paused game time ends no wait";
  world->time().setTimeScale(1);
  // One long frame, as after a rest: the timer and the wait both end in it.
  world->frame(1.5f);
  EXPECT_EQ(waiter.pings, 1);
  EXPECT_FALSE(waiter.object().activeSelf());
  EXPECT_EQ(world->stillFor(), 0) << "the frame did something: its followers may act next";
  EXPECT_EQ(settle(), kNever);
}

TEST_F(Stillness, ParticlesInTheAirKeepItMoving) {
  Object& o = world->create("Sparks");
  EmitterDef def;
  def.burst = 5;
  // Equal bounds leave nothing to chance: the particles live 0.2 s, which is 12 frames, so they
  // are in the air after 3 frames and gone after 23.
  def.lifetimeMin = def.lifetimeMax = 0.2f;
  o.particles = ParticleSystem(def);
  EXPECT_EQ(settle(), kNever);
  o.particles->play();
  EXPECT_EQ(world->stillFor(), 0) << "a burst waits to be thrown";
  world.frames(3);
  EXPECT_EQ(world->stillFor(), 0);
  world.frames(20);
  EXPECT_EQ(settle(), kNever);
}

}  // namespace
}  // namespace cake
