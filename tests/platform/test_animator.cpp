#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/Registry.h"
#include "platform/World.h"

namespace cake {
namespace {

// Counts the calls an animation event makes.
class Bell : public Behaviour {
 public:
  void Ring() { ++rings; }
  int rings = 0;
};

Registry bellRegistry() {
  Registry r;
  r.add<Bell>("Bell").operation("Ring", &Bell::Ring);
  return r;
}

// A progress file for the test's world, removed after the world has closed it.
struct TempPrefs {
  TempPrefs() {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path = (std::filesystem::temp_directory_path() /
            ("cake_animator_" + std::to_string(getpid()) + "_" + info->name() + ".db"))
               .string();
  }
  ~TempPrefs() {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
  }
  std::string path;
};

AnimKey key(float t, Vec3 pos, float rot = 0, Vec3 scale = {1, 1, 1}) {
  AnimKey k;
  k.time = t;
  k.position = pos;
  k.rotation = rot;
  k.scale = scale;
  return k;
}

AnimState still(std::string name) {
  AnimState s;
  s.name = std::move(name);
  return s;
}

// "Press": one second from no offset up by one unit, turned 90 degrees and twice as wide.
AnimState press(std::string next = {}) {
  AnimState s;
  s.name = "Press";
  s.duration = 1;
  s.next = std::move(next);
  s.keys = {key(0, {}), key(1, {0, 1, 0}, 90, {2, 1, 1})};
  return s;
}

AnimatorDef machine(std::vector<AnimState> states, std::string initial,
                    std::vector<AnimTransition> transitions = {}, bool enabled = true) {
  AnimatorDef d;
  d.states = std::move(states);
  d.initial = std::move(initial);
  d.transitions = std::move(transitions);
  d.enabled = enabled;
  return d;
}

void expectPose(const Object& o, Vec3 pos, float rot, Vec3 scale) {
  const float tol = 1e-4f;
  EXPECT_NEAR(o.localPosition().x, pos.x, tol);
  EXPECT_NEAR(o.localPosition().y, pos.y, tol);
  EXPECT_NEAR(o.localPosition().z, pos.z, tol);
  EXPECT_NEAR(o.localRotation(), rot, tol);
  EXPECT_NEAR(o.localScale().x, scale.x, tol);
  EXPECT_NEAR(o.localScale().y, scale.y, tol);
  EXPECT_NEAR(o.localScale().z, scale.z, tol);
}

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    obj.setLocalPosition({2, 3, 0});
    obj.setLocalRotation(10);
    obj.setLocalScale({1.5f, 1.5f, 1});
  }
  Animator& animate(AnimatorDef def) { return obj.animator.emplace(std::move(def)); }

  Registry registry = bellRegistry();
  TempPrefs prefs;
  World world{registry, WorldDef{.contentDir = CAKE_SOURCE_DIR "/tests/fixtures/content",
                                 .prefsPath = prefs.path,
                                 .logEcho = false}};
  Object& obj = world.create("Machine");
  const Vec3 basePos{2, 3, 0};
  const Vec3 baseScale{1.5f, 1.5f, 1};
};

TEST_F(AnimatorTest, KeyedOffsetsInterpolateFromTheEntryPose) {
  Animator& a = animate(machine({press()}, "Press"));
  struct Step {
    float dt;
    Vec3 pos;
    float rot;
    Vec3 scale;
  };
  const Step steps[] = {
      {0.25f, {2, 3.25f, 0}, 32.5f, {1.875f, 1.5f, 1}},
      {0.5f, {2, 3.75f, 0}, 77.5f, {2.625f, 1.5f, 1}},
      {0.5f, {2, 4, 0}, 100, {3, 1.5f, 1}},  // past the end: the last key, and it stays
      {0.5f, {2, 4, 0}, 100, {3, 1.5f, 1}},
  };
  for (const auto& s : steps) {
    a.update(obj, s.dt);
    expectPose(obj, s.pos, s.rot, s.scale);
  }
  EXPECT_EQ(a.currentState(), "Press");
}

TEST_F(AnimatorTest, EndedStateRestoresTheBasePoseBeforeItsNext) {
  Animator& a = animate(machine({press("Idle"), still("Idle")}, "Press"));
  a.update(obj, 0.5f);
  a.update(obj, 0.7f);
  EXPECT_EQ(a.currentState(), "Idle");
  expectPose(obj, basePos, 10, baseScale);
  obj.setLocalPosition({5, 5, 0});  // a still state leaves whatever moves the object alone
  a.update(obj, 0.5f);
  expectPose(obj, {5, 5, 0}, 10, baseScale);
}

TEST_F(AnimatorTest, TriggerFiredWhileDisabledWaitsForEnable) {
  Animator& a = animate(machine({still("Idle"), press()}, "Idle",
                                {{"Go", "Press"}, {"Broken", "NoSuchState"}}, false));
  a.setTrigger("Go");
  a.update(obj, 0.5f);
  EXPECT_EQ(a.currentState(), "Idle");
  expectPose(obj, basePos, 10, baseScale);

  a.setEnabled(true);
  a.update(obj, 0.5f);
  EXPECT_EQ(a.currentState(), "Press");
  expectPose(obj, {2, 3.5f, 0}, 55, {2.25f, 1.5f, 1});

  a.setEnabled(false);  // disabling leaves the object where it stands
  a.update(obj, 0.5f);
  expectPose(obj, {2, 3.5f, 0}, 55, {2.25f, 1.5f, 1});

  a.setEnabled(true);
  a.setTrigger("Broken");  // names no state: dropped, the motion goes on
  a.update(obj, 0.25f);
  EXPECT_EQ(a.currentState(), "Press");
  EXPECT_FLOAT_EQ(a.stateTime(), 0.75f);
}

TEST_F(AnimatorTest, PlayByNameRestartsFromTheRestoredBase) {
  AnimState loop;
  loop.name = "Wobble";
  loop.duration = 1;
  loop.loop = true;
  loop.keys = {key(0, {}), key(0.5f, {1, 0, 0}), key(1, {})};
  Animator& a = animate(machine({loop, press()}, "Wobble"));
  a.update(obj, 0.25f);
  expectPose(obj, {2.5f, 3, 0}, 10, baseScale);
  a.update(obj, 1.0f);  // a loop wraps: 1.25 s is 0.25 s into the second lap
  EXPECT_FLOAT_EQ(a.stateTime(), 0.25f);
  expectPose(obj, {2.5f, 3, 0}, 10, baseScale);

  EXPECT_FALSE(a.play("NoSuchState"));
  EXPECT_TRUE(a.play("Press"));
  EXPECT_EQ(a.currentState(), "Press");
  a.update(obj, 0.5f);  // Press moves up from the base, not from the wobbled pose
  expectPose(obj, {2, 3.5f, 0}, 55, {2.25f, 1.5f, 1});
}

TEST_F(AnimatorTest, EventsCallTheirBehaviourOncePerPass) {
  Bell& own = obj.add<Bell>();
  Object& other = world.create("Speaker");
  Bell& remote = other.add<Bell>();
  AnimState s = press("Idle");
  s.events = {{0, {}, "Bell", "Ring"},  // at entry, on the animator's own object
              {0.5f, other.handle(), "Bell", "Ring"},
              {1, {}, "Bell", "Ring"},             // exactly at the end
              {0.5f, {}, "NoSuchClass", "Ring"}};  // nothing to call: ignored
  Animator& a = animate(machine({s, still("Idle")}, "Press"));

  a.update(obj, 0.25f);
  EXPECT_EQ(own.rings, 1);
  EXPECT_EQ(remote.rings, 0);
  a.update(obj, 0.25f);  // reaches 0.5 exactly
  EXPECT_EQ(remote.rings, 1);
  a.update(obj, 0.25f);
  EXPECT_EQ(remote.rings, 1);
  a.update(obj, 0.5f);  // passes the end: the end event, then Idle
  EXPECT_EQ(own.rings, 2);
  for (int i = 0; i < 5; ++i) a.update(obj, 0.5f);
  EXPECT_EQ(own.rings, 2);
  EXPECT_EQ(remote.rings, 1);
  EXPECT_EQ(a.currentState(), "Idle");
}

TEST_F(AnimatorTest, LoopingEventsFireOnEveryLap) {
  Bell& bell = obj.add<Bell>();
  AnimState s;
  s.name = "Spin";
  s.duration = 0.5f;
  s.loop = true;
  s.events = {{0.25f, {}, "Bell", "Ring"}};
  Animator& a = animate(machine({s}, "Spin"));
  for (int i = 0; i < 20; ++i) a.update(obj, 0.1f);  // 2 s: four laps
  EXPECT_EQ(bell.rings, 4);
  a.update(obj, 1.0f);  // one long frame covers two laps
  EXPECT_EQ(bell.rings, 6);
}

}  // namespace
}  // namespace cake
