/*
 * Drives a World frame by frame and checks what behaviours may rely on: when their callbacks run,
 * how objects are found, parented, cloned and destroyed, how scenes are swapped, and how routines
 * and delayed calls count time. Small behaviours append a line to a shared list, and tests compare
 * that list with the order they expect. The list and Single::instance outlive a test, so the
 * fixture clears both before the next one. Every test makes its own world from the fixture's
 * registry.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>

#include "platform/Registry.h"
#include "platform/World.h"
#include "tests/support/TestWorld.h"

using namespace cake;
using cake::test::TestWorld;

namespace {

// The order of the entries is the order of the calls, whichever object made them.
std::vector<std::string> events;

class Recorder : public Behaviour {
 public:
  // Read at each call: a label set after add changes the later entries, but not the awake that add
  // has already run.
  std::string label = "r";
  void awake() override { events.push_back(label + ".awake"); }
  void start() override { events.push_back(label + ".start"); }
  void update() override { events.push_back(label + ".update"); }
  void onDestroy() override { events.push_back(label + ".destroy"); }
  void Ping() { events.push_back(label + ".ping"); }
  void Count(int n) { events.push_back(label + ".count" + std::to_string(n)); }
};

// Destroys its own object when created: only the first one of the run survives.
class Single : public Behaviour {
 public:
  static inline BehaviourHandle instance{};
  void awake() override {
    // A stale handle counts as no instance, so a newcomer takes the place of one that is gone.
    if (object().world().get(instance)) {
      // The return has to follow: destroy leaves the object in place until the end of the frame,
      // and going on would store the handle of an object about to go.
      object().world().destroy(object());
      return;
    }
    instance = handle();
    // Kept across scene loads, so a copy that comes with a later scene still finds this one.
    object().world().keepAlive(object());
  }
  void start() override { events.push_back("single.start"); }
};

class Waiter : public Behaviour {
 public:
  void start() override { startRoutine(run()); }
  Routine run() {
    events.push_back("w.begin");
    co_await Wait{0.5f};
    events.push_back("w.half");
    co_await Wait{0};
    events.push_back("w.next");
  }
};

// Hides its own object when its scene starts, as a notice already read would be.
class Hider : public Behaviour {
 public:
  void start() override { object().setActive(false); }
};

struct WorldTest : ::testing::Test {
  Registry registry;
  WorldTest() {
    events.clear();
    // A handle left from an earlier test's world could happen to match an object in the new one,
    // and the first Single would then destroy itself.
    Single::instance = {};
    registry.add<Recorder>("Recorder")
        .field("label", &Recorder::label)
        .operation("Ping", &Recorder::Ping)
        .operation("Count", &Recorder::Count);
    registry.add<Single>("Single");
    registry.add<Waiter>("Waiter");
    registry.add<Hider>("Hider");
  }
};

TEST_F(WorldTest, LifecycleRunsAwakeAtOnceStartBeforeFirstUpdateAndDestroyAtFrameEnd) {
  TestWorld w(registry);
  Object& o = w->create("A");
  o.add<Recorder>();
  EXPECT_EQ(events, (std::vector<std::string>{"r.awake"}));
  w.frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"r.awake", "r.start", "r.update", "r.update"}));
  events.clear();
  w->destroy(o);
  EXPECT_EQ(w->find("A"), nullptr) << "a destroyed object is no longer found";
  EXPECT_TRUE(events.empty()) << "onDestroy waits for the end of the frame";
  w.frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"r.destroy"}));
}

TEST_F(WorldTest, HiddenObjectsAreNotUpdatedButStillFound) {
  TestWorld w(registry);
  Object& parent = w->create("P");
  Object& child = w->create("C");
  child.setParent(&parent);
  child.add<Recorder>();
  // The child itself stays active: a hidden parent is enough to hold back its start as well as its
  // updates.
  parent.setActive(false);
  w.frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"r.awake"}));
  EXPECT_EQ(w->find("C"), &child);
  parent.setActive(true);
  w.frames(1);
  EXPECT_EQ(events.back(), "r.update");
}

TEST_F(WorldTest, FindByNameFollowsRenamesAndCreationOrder) {
  TestWorld w(registry);
  Object& a = w->create("X");
  Object& b = w->create("X");
  EXPECT_EQ(w->find("X"), &a);
  a.setName("Y");
  EXPECT_EQ(w->find("X"), &b);
  EXPECT_EQ(w->find("Y"), &a);
  // Getting the name back does not put a behind b: the order goes by creation, not by when a name
  // was given.
  a.setName("X");
  EXPECT_EQ(w->find("X"), &a) << "the first created wins again";
  w->destroy(a);
  EXPECT_EQ(w->find("X"), &b);
}

TEST_F(WorldTest, HandlesGoStaleWhenTheObjectDiesAndSlotsAreReused) {
  TestWorld w(registry);
  Object& a = w->create("A");
  ObjectHandle h = a.handle();
  // destroyNow does not wait for the end of the frame, so the next create can take over the slot.
  w->destroyNow(a);
  EXPECT_EQ(w->get(h), nullptr);
  Object& b = w->create("B");
  // Makes sure that the slot really was reused. With equal indices, only the rest of the handle
  // can tell the two objects apart.
  EXPECT_EQ(b.handle().index, h.index);
  EXPECT_EQ(w->get(h), nullptr) << "the old handle must not name the new object";
}

TEST_F(WorldTest, SetParentKeepsTheWorldPose) {
  TestWorld w(registry);
  Object& parent = w->create("P");
  parent.setLocalPosition({2, 1, 0});
  parent.setLocalRotation(90);
  parent.setLocalScale({2, 2, 1});
  Object& c = w->create("C");
  c.setLocalPosition({3, 3, 0});
  // The parent is turned by 90 degrees and scaled by 2, so the child's local values have to change
  // for its world pose to stay: its local scale becomes 0.5 and its local rotation -90.
  c.setParent(&parent);
  Vec3 p = c.position();
  EXPECT_NEAR(p.x, 3, 1e-5);
  EXPECT_NEAR(p.y, 3, 1e-5);
  EXPECT_NEAR(c.rotation(), 0, 1e-4);
  EXPECT_NEAR(c.lossyScale().x, 1, 1e-5);
  c.setParent(nullptr);
  EXPECT_NEAR(c.localPosition().x, 3, 1e-5);
  EXPECT_EQ(parent.childCount(), 0);
  c.setParent(&parent);
  parent.setParent(&c);  // a cycle is refused
  EXPECT_EQ(parent.parent(), nullptr);
}

TEST_F(WorldTest, CloneCopiesTheTreeAndWakesBehaviours) {
  TestWorld w(registry);
  Object& src = w->create("Src");
  src.sprite.emplace();
  src.sprite->image = "Box";
  Object& kid = w->create("Kid");
  kid.setParent(&src);
  kid.setLocalPosition({0, 0.5f, 0});
  src.add<Recorder>().label = "src";
  events.clear();
  // Only the root is placed at (4, 0). The kid keeps its local (0, 0.5) and so ends up at (4,
  // 0.5).
  Object& copy = w->clone(src, {4, 0, 0});
  EXPECT_EQ(copy.name(), "Src");
  ASSERT_EQ(copy.childCount(), 1);
  EXPECT_NEAR(copy.child(0)->position().y, 0.5f, 1e-6);
  EXPECT_NEAR(copy.child(0)->position().x, 4, 1e-6);
  // "src.awake" and not "r.awake": the label is already copied when the clone's awake runs.
  EXPECT_EQ(events, (std::vector<std::string>{"src.awake"}));
  EXPECT_EQ(copy.get<Recorder>()->label, "src");
}

TEST_F(WorldTest, SingleInstanceDestroysLaterCopiesBeforeTheyStart) {
  TestWorld w(registry);
  w->create("First").add<Single>();
  // add runs awake at once, so this object is marked for destruction before the first frame, where
  // its start would have been due.
  w->create("Second").add<Single>();
  w.frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"single.start"}));
  EXPECT_EQ(w->find("Second"), nullptr);
}

TEST_F(WorldTest, SceneLoadsKeepOnlyKeptAliveObjects) {
  TestWorld w(registry);
  ASSERT_EQ(w->loadSceneNow("MainMenu"), "");
  Object& kept = w->create("Kept");
  w->keepAlive(kept);
  w->create("Dropped");
  w->loadScene("Second");
  EXPECT_EQ(w->activeScene(), "MainMenu") << "a load waits for the end of the frame";
  w.frames(1);
  EXPECT_EQ(w->activeScene(), "Second");
  EXPECT_NE(w->find("Kept"), nullptr);
  EXPECT_EQ(w->find("Dropped"), nullptr);
  EXPECT_EQ(w->find("Crate"), nullptr);
  EXPECT_NE(w->find("Floor"), nullptr);
}

TEST_F(WorldTest, BackgroundLoadSwapsInAFewFramesLater) {
  TestWorld w(registry);
  ASSERT_EQ(w->loadSceneNow("MainMenu"), "");
  w->loadSceneAsync("Second");
  w.frames(1);
  EXPECT_EQ(w->activeScene(), "MainMenu");
  // One frame is too few and four are enough; the frame of the swap itself is left open here.
  w.frames(3);
  EXPECT_EQ(w->activeScene(), "Second");
}

// However a scene comes in, the first frame that shows it shows it started.
struct SceneChange {
  const char* how;
  // A pointer to the member function lets one test body drive both ways of loading.
  void (World::*load)(const std::string&);
  // Has to be the very frame in which the scene comes in. With one frame more the start would have
  // run in any case, and the test would pass without proving anything.
  int framesToSwap;
};
void PrintTo(const SceneChange& c, std::ostream* os) {
  *os << c.how;
}

class SceneStartTest : public WorldTest, public ::testing::WithParamInterface<SceneChange> {};

TEST_P(SceneStartTest, TheStartsRunBeforeTheSceneIsFirstShown) {
  // Declared before the world, so it is destroyed after the world that reads from it.
  test::TempDir content;
  std::filesystem::create_directories(content.path / "scenes");
  std::ofstream(content.file("scenes/Notice.json")) << R"({"scene": "Notice", "objects": [
      {"name": "Notice", "behaviours": [{"class": "Hider"}]}]})";
  TestWorld w(registry, content.path.string());
  ((*w).*GetParam().load)("Notice");
  w.frames(GetParam().framesToSwap);
  ASSERT_EQ(w->activeScene(), "Notice");
  // find gives hidden objects too, so null here means that the scene did not bring the object, not
  // that it was hidden.
  Object* notice = w->find("Notice");
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->activeSelf()) << "the frame the scene came in showed it unstarted";
}

INSTANTIATE_TEST_SUITE_P(Loads, SceneStartTest,
                         ::testing::Values(SceneChange{"atFrameEnd", &World::loadScene, 1},
                                           SceneChange{"inTheBackground", &World::loadSceneAsync,
                                                       3}),
                         [](const auto& info) { return std::string(info.param.how); });

TEST_F(WorldTest, RoutinesWaitGameTimeAndStopWhenPausedOrOwnerGone) {
  TestWorld w(registry);
  Object& o = w->create("W");
  o.add<Waiter>();
  // The first frame runs start, and the routine goes on at once up to its first wait.
  w.frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"w.begin"}));
  w->time().setTimeScale(0);
  w.frames(100);
  EXPECT_EQ(events.size(), 1u) << "time scale 0 stops the wait";
  w->time().setTimeScale(1);
  // The 100 paused frames added nothing, so the whole 0.5 s is still to come: 30 frames of 1/60 s.
  w.frames(30);
  EXPECT_EQ(events.back(), "w.half");
  w.frames(1);
  EXPECT_EQ(events.back(), "w.next") << "a wait of 0 lasts one frame";

  events.clear();
  Object& o2 = w->create("W2");
  o2.add<Waiter>();
  w.frames(1);
  w->destroy(o2);
  w.frames(60);
  EXPECT_EQ(events, (std::vector<std::string>{"w.begin"}))
      << "the routine ends silently with its owner";
}

TEST_F(WorldTest, DelayedCallsByNameCountGameTime) {
  TestWorld w(registry);
  Object& o = w->create("R");
  auto& r = o.add<Recorder>();
  w.frames(1);
  events.clear();
  r.invoke("Ping", 0.1f);
  // 0.1 s is 6 frames of 1/60 s: too early after 5, due by 7. The sixth is left open, since
  // rounding could decide it.
  w.frames(5);
  EXPECT_TRUE(std::find(events.begin(), events.end(), "r.ping") == events.end());
  w.frames(2);
  EXPECT_EQ(std::count(events.begin(), events.end(), "r.ping"), 1);
  EXPECT_FALSE(w->call(r, "Count")) << "an int operation needs its argument";
  EXPECT_TRUE(w->call(r, "Count", 3));
  EXPECT_EQ(events.back(), "r.count3");
  EXPECT_FALSE(w->call(r, "Nope"));

  // Marks the place in the log, so that only lines written from here on are counted.
  uint64_t seen = w->log().written();
  r.invoke("Nope", 0.1f);
  r.invoke("Count", 0.1f);  // needs an argument a later call cannot give
  // No frame has passed since the two calls: the errors come when invoke is called, not when the
  // delay ends.
  auto lines = w->log().since(seen);
  ASSERT_EQ(lines.size(), 2u) << "a later call of no such operation is an error, not silence";
  EXPECT_NE(lines[0].text.find("Recorder offers no operation 'Nope'"), std::string::npos);
  // Runs past the 0.1 s that both refused calls asked for, so one that was queued all the same
  // would come due here.
  w.frames(10);
}

TEST_F(WorldTest, RemovedBehaviourGetsNoMoreCalls) {
  TestWorld w(registry);
  Object& o = w->create("R");
  auto& r = o.add<Recorder>();
  w.frames(1);
  o.remove(r);
  EXPECT_EQ(o.get<Recorder>(), nullptr);
  // Cleared after the removal, so an entry that remove itself causes is not counted, only those
  // from later frames.
  events.clear();
  w.frames(2);
  EXPECT_TRUE(events.empty());
}

}  // namespace
