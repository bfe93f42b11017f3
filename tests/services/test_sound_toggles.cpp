// The music and effects switches: they act at once, and a restarted game finds them as left.
#include <gtest/gtest.h>

#include <string>

#include "app/GameClasses.h"
#include "platform/View.h"
#include "platform/World.h"
#include "tests/support/DriverSession.h"
#include "tests/support/TestWorld.h"

namespace cake {
namespace {

using test::DriverSession;

// Gives an empty string for a missing object or one without a sprite, so a comparison fails with a
// readable message instead of an exception from the JSON access.
std::string imageOf(DriverSession& d, const std::string& name) {
  auto o = d.find(name);
  return o.is_null() || o["sprite"].is_null() ? "" : o["sprite"]["image"].get<std::string>();
}

TEST(SoundToggles, ARestartedGameFindsThemAsLeft) {
  // Outlives every session below, since all three use the store inside it.
  test::TempDir dir;
  std::string store = dir.file("progress.db");
  {
    DriverSession d({.prefs = store, .content = {}});
    // A tap reports the object it landed on, which here is the notice and not the switch beneath
    // it.
    EXPECT_EQ(d.tapName("MusicToggle")["hit"], "PrivacyBox") << "the privacy notice covers them";
    // Past the notice, as a player who has read it.
    d.send({{"op", "setprefs"}, {"prefs", {{"Privacy", 1}}}});
    // The menu is loaded again so that it starts with the Privacy preference already set.
    d.send({{"op", "load"}, {"scene", "MainMenu"}});
    EXPECT_EQ(imageOf(d, "MusicToggle"), "UI/MusicOn") << "a new store has both on";
    EXPECT_EQ(imageOf(d, "SoundToggle"), "UI/SoundOn");
    EXPECT_EQ(d.tapName("MusicToggle")["hit"], "MusicToggle");
    EXPECT_EQ(imageOf(d, "MusicToggle"), "UI/MusicOff");
    EXPECT_EQ(d.prefs()["Music"], 0);
    EXPECT_FALSE(d.prefs().contains("Sound")) << "the untouched switch stays unwritten";
    // Closed before the next session opens the same store; the scope then ends this one.
    EXPECT_EQ(d.close(), 0);
  }
  {
    DriverSession d({.prefs = store, .content = {}});
    EXPECT_EQ(imageOf(d, "MusicToggle"), "UI/MusicOff") << "music stays off after a restart";
    EXPECT_EQ(imageOf(d, "SoundToggle"), "UI/SoundOn");
    d.tapName("SoundToggle");
    EXPECT_EQ(imageOf(d, "SoundToggle"), "UI/SoundOff");
    // Turns music back on while effects go off, so the last session proves that both directions of
    // a switch are stored.
    d.tapName("MusicToggle");
    EXPECT_EQ(d.close(), 0);
  }
  DriverSession d({.prefs = store, .content = {}});
  EXPECT_EQ(imageOf(d, "MusicToggle"), "UI/MusicOn");
  EXPECT_EQ(imageOf(d, "SoundToggle"), "UI/SoundOff");
}

// In process: what the switches do to the world's sound.
class SoundSwitches : public ::testing::Test {
 protected:
  SoundSwitches() {
    // The classes have to be registered before a world loads scenes that use them.
    registerGameClasses(registry);
    world = std::make_unique<test::TestWorld>(registry, std::string(CAKE_SOURCE_DIR) + "/content");
  }
  // A negative argument leaves its key unwritten. The preferences are set before the services are
  // installed and the menu is loaded, so both start from the stored values.
  void start(int music, int sound) {
    if (music >= 0) (*world)->prefs().setInt("Music", music);
    if (sound >= 0) (*world)->prefs().setInt("Sound", sound);
    installGameServices(**world);
    EXPECT_EQ((*world)->loadSceneNow("MainMenu"), "");
    world->frames(2);
  }
  // Declared before world so that it is destroyed after it.
  Registry registry;
  std::unique_ptr<test::TestWorld> world;
};

TEST_F(SoundSwitches, StoredValuesReadAsOnUnlessZero) {
  struct Case {
    int music, sound;
    bool musicOn, effectsOn;
  };
  // -1: the key is missing, as in a store from before the switches.
  const Case cases[] = {{-1, -1, true, true},
                        {0, 1, false, true},
                        {1, 0, true, false},
                        {7, -3, true, true},
                        {0, 0, false, false}};
  for (const Case& c : cases) {
    // A fresh world for each case, so nothing that an earlier case stored or installed carries
    // over.
    world = std::make_unique<test::TestWorld>(registry, std::string(CAKE_SOURCE_DIR) + "/content");
    start(c.music, c.sound);
    EXPECT_EQ((*world)->audio().musicOn(), c.musicOn) << c.music;
    EXPECT_EQ((*world)->audio().effectsOn(), c.effectsOn) << c.sound;
  }
}

TEST_F(SoundSwitches, EffectsOffPlayNothing) {
  start(-1, -1);
  Behaviour* effects = nullptr;
  // The behaviour is taken from the loaded menu's own object, so the call below goes through the
  // same switch that a player would tap.
  for (Object* o : (*world)->objects())
    if (o->name() == "SoundToggle") effects = o->getByClass("SoundToggle");
  ASSERT_NE(effects, nullptr);
  (*world)->call(*effects, "Toggle");
  // The list of played sounds only has to keep its length while effects are off. It must then grow
  // by exactly one, which also shows that the silenced click was not held back and played later.
  size_t before = (*world)->audio().played().size();
  (*world)->audio().playOneShot("sounds/Click.wav");
  EXPECT_EQ((*world)->audio().played().size(), before) << "switched off: silent at once";
  (*world)->call(*effects, "Toggle");
  (*world)->audio().playOneShot("sounds/Click.wav");
  EXPECT_EQ((*world)->audio().played().size(), before + 1);
}

// Every work scene has the switches, reached by a finger, and the next scene finds them as left
// with the same music going on.
TEST_F(SoundSwitches, EveryWorkSceneSwitchesTheMusicForTheNext) {
  start(-1, -1);
  std::string music = (*world)->audio().music();
  // Without a track the later comparisons would hold for an empty name and prove nothing.
  ASSERT_FALSE(music.empty());
  const char* scenes[] = {"CustomerOrder", "CakeMaking", "ToppingScene", "PackingScene",
                          "ServingScene"};
  // The expected state on entering a scene. One tap in each flips it, so the five scenes are
  // entered with music on, off, on, off, on.
  bool on = true;
  for (const char* scene : scenes) {
    ASSERT_EQ((*world)->loadSceneNow(scene), "");
    world->frames(2);
    Object* toggle = (*world)->find("MusicToggle");
    ASSERT_NE(toggle, nullptr) << scene;
    EXPECT_EQ(toggle->sprite->image, on ? "UI/MusicOn" : "UI/MusicOff") << scene;
    // The matrix translation is the switch's position on the canvas, while the input takes screen
    // coordinates.
    Affine m = toggle->worldMatrix();
    Vec2 at = View::canvasToScreen({m.tx, m.ty});
    // Down and Up go in separate frames, so the game sees the finger land in one tick and lift in
    // another.
    for (TouchPhase phase : {TouchPhase::Down, TouchPhase::Up}) {
      (*world)->input().push(phase, at);
      world->frames(1);
    }
    on = !on;
    EXPECT_EQ((*world)->audio().musicOn(), on) << scene << ": a tap switches it at once";
    EXPECT_EQ((*world)->audio().music(), music) << scene << ": the same music, held or going on";
  }
}

}  // namespace
}  // namespace cake
