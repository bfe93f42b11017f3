/*
 * Checks how a World holds back scenes and sounds whose files have not come yet. The tests own an
 * Arrivals record that the World reads through a TestArrival, so inserting a name there between
 * two frames is what makes a file come. A waiting scene freezes the running game, while a waiting
 * sound is kept until its file is here and then handed to the TestBackend, which writes it into a
 * Heard.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "platform/World.h"
#include "tests/support/TestWorld.h"

using namespace cake;
using cake::test::TestWorld;

namespace cake::test {

// Files that come when the test says, as a page's packs do after its first frame.
struct Arrivals {
  std::set<std::string> scenes, files;
  std::set<std::string> coming{"sounds/Music.wav", "sounds/Click.wav"};
  std::vector<std::string> waits;  // "Scene+" when a wait starts, "Scene-" when it ends
};

class TestArrival : public ContentArrival {
 public:
  explicit TestArrival(Arrivals& a) : a_(a) {}
  bool sceneHere(const std::string& scene) override { return a_.scenes.contains(scene); }
  // A path not listed in coming counts as here from the start; a listed one is here only once
  // files has it too.
  bool fileHere(const std::string& relative) override {
    return !a_.coming.contains(relative) || a_.files.contains(relative);
  }
  void sceneWaits(const std::string& scene, bool waits) override {
    a_.waits.push_back(scene + (waits ? "+" : "-"));
  }

 private:
  Arrivals& a_;
};

struct Heard {
  std::vector<std::string> plays;
};

class TestBackend : public AudioBackend {
 public:
  explicit TestBackend(Heard& h) : h_(h) {}
  void playEffect(const std::string& clip, float) override { h_.plays.push_back(clip); }
  // The prefix lets one list show both kinds of play in the order they came.
  void playMusic(const std::string& clip, float) override { h_.plays.push_back("music " + clip); }
  void stopMusic() override {}
  void setPaused(bool) override {}

 private:
  Heard& h_;
};

}  // namespace cake::test

using namespace cake::test;

class ContentArrivalTest : public ::testing::Test {
 protected:
  Registry registry;
  // Declared before the world, so destroyed after it: the TestArrival the world owns refers to
  // this record.
  Arrivals arrivals;
  TestWorld w{registry};
  void SetUp() override {
    ASSERT_EQ(w->loadSceneNow("MainMenu"), "");
    w->setArrival(std::make_unique<TestArrival>(arrivals));
  }
};

TEST_F(ContentArrivalTest, ASceneWaitsStillForItsFilesThenStarts) {
  using Load = void (World::*)(const std::string&);
  for (Load load : {static_cast<Load>(&World::loadScene), &World::loadSceneAsync}) {
    arrivals.scenes.clear();
    arrivals.waits.clear();
    // This direct load goes ahead although no scene is marked as here, and leaves nothing in
    // waits.
    ASSERT_EQ(w->loadSceneNow("MainMenu"), "");
    ((*w).*load)("Second");
    w.frames(10);
    EXPECT_EQ(w->activeScene(), "MainMenu") << "a scene started without its files";
    EXPECT_EQ(w->sceneWaiting(), "Second");
    double before = w->time().time();
    w.frames(30);
    EXPECT_EQ(w->time().time(), before) << "the game ran on while the scene waited";
    EXPECT_EQ(w->stillFor(), 0) << "a waiting scene must keep asking for its files";
    arrivals.scenes.insert("Second");
    w.frames(1);
    EXPECT_EQ(w->activeScene(), "Second");
    EXPECT_EQ(w->sceneWaiting(), "");
    EXPECT_EQ(arrivals.waits, (std::vector<std::string>{"Second+", "Second-"}));
  }
}

TEST_F(ContentArrivalTest, ASoundAskedBeforeItsFileCamePlaysOnceItComes) {
  Heard heard;
  w->audio().playMusic("sounds/Music.wav");
  w->audio().setBackend(std::make_unique<TestBackend>(heard));
  w->audio().startMusicOnBackend();
  w->audio().playOneShot("Click.wav");
  // Asked twice while waiting, the effect is still expected once in the list below.
  w->audio().playOneShot("Click.wav");
  w.frames(3);
  EXPECT_TRUE(heard.plays.empty()) << "a clip was handed on before its file came";
  EXPECT_EQ(w->stillFor(), 0) << "held clips must keep the frames coming";
  arrivals.files = {"sounds/Music.wav", "sounds/Click.wav"};
  w.frames(2);
  EXPECT_EQ(heard.plays, (std::vector<std::string>{"music sounds/Music.wav", "Click.wav"}));
  w->audio().playOneShot("Click.wav");
  EXPECT_EQ(heard.plays.size(), 3u) << "a clip that has come plays at once";
}
