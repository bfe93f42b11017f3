/*
 * Builds a temporary content folder around the shipped serving scene and runs it in a test world
 * with a prepared level. The folder has to be complete before the world is made from it, and the
 * services are installed before the level state is filled in. The helpers then load scenes,
 * advance frames and hand over the box.
 */
#include "tests/serving/ServingTestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameClasses.h"
#include "platform/Registry.h"
#include "stations/serving/ServingDrag.h"

namespace fs = std::filesystem;

namespace cake::test {

namespace {

// Filled once, on first use, and shared by the worlds; being static, it outlives those that tests
// create.
Registry& servingRegistry() {
  static Registry registry = [] {
    Registry r;
    registerGameClasses(r);
    return r;
  }();
  return registry;
}

const fs::path kGameContent = fs::path(CAKE_SOURCE_DIR) / "content";

}  // namespace

ServingContent::ServingContent() {
  // A real directory and not a link, because the fixtures are copied in beside the linked serving
  // scene.
  fs::path scenes = dir.path / "scenes";
  fs::create_directories(scenes);
  for (const char* shared : {"templates", "images", "sounds", "settings.json", "levels.json"})
    fs::create_symlink(kGameContent / shared, dir.path / shared);
  fs::create_symlink(kGameContent / "scenes" / "ServingScene.json", scenes / "ServingScene.json");
  // The copy throws if the name is already taken, so a fixture cannot silently replace the shipped
  // scene.
  for (const auto& f : fs::directory_iterator(fs::path(CAKE_SOURCE_DIR) / "tests/serving/fixtures"))
    fs::copy_file(f.path(), scenes / f.path().filename());
}

ServingWorld::ServingWorld()
    : world(servingRegistry(), content.dir.path.string()), driver(*world.world) {
  installGameServices(*world.world);
  RunState::Level& level = runState().level;
  level.TimerSet = 60;
  level.MyBtnNumber = 1;
  level.TotleCustomer = 2;
}

void ServingWorld::load(const std::string& scene) {
  ASSERT_EQ(world->loadSceneNow(scene), "");
  // One frame of zero length lets the scene start without any game time passing.
  world.frames(1, 0);
}

void ServingWorld::seconds(float s) {
  // Adding a half rounds to the nearest frame, so 0.7 s gives 42.
  frames(static_cast<int>(s * 60 + 0.5f));
}

Object& ServingWorld::at(const std::string& name) {
  if (Object* o = world->find(name)) return *o;
  ADD_FAILURE() << "no object " << name;
  return world->create("missing " + name);  // lets the test go on to its other checks
}

bool ServingWorld::shown(const std::string& name) {
  Object* o = world->find(name);
  return o && o->activeInHierarchy();
}

int ServingWorld::logged(const std::string& text) {
  int n = 0;
  for (const auto& line : world->log().lines()) n += line.text == text;
  return n;
}

void ServingWorld::serveWithClock() {
  load("TimerFixture");
  // Kept alive so that the timer survives the load of the serving scene below.
  world->keepAlive(at("TimerCanvas"));
  runState().clock.TimerStop = true;
  load("ServingScene");
}

void ServingWorld::waitForBox() {
  // The box can be dragged once it has its drag behaviour. After 120 frames the wait ends without
  // a failure of its own.
  for (int i = 0; i < 120 && !at("PackingBox").get<ServingDrag>(); ++i) frames(1);
}

void ServingWorld::deliver() {
  waitForBox();
  drive({{"op", "drag"}, {"name", "PackingBox"}, {"to", {1.3, 0.6}}});
  seconds(0.7f);
}

}  // namespace cake::test
