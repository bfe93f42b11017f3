#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameClasses.h"
#include "flow/RunState.h"
#include "platform/Driver.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "stations/packing/PackingScene.h"
#include "stations/topping/ToppingScene.h"
#include "tests/support/TestWorld.h"

namespace cake::test {

/// A work scene of the shipped content in this process, steered through the driver's ops.
/// The carried-over cake is a stand-in made here, since no cake making scene came before.
struct StationTest : ::testing::Test {
  using Json = nlohmann::json;

  Registry registry;
  std::unique_ptr<TestWorld> tw;
  std::unique_ptr<Driver> driver;

  StationTest() {
    registerGameClasses(registry);
    tw = std::make_unique<TestWorld>(registry, std::string(CAKE_SOURCE_DIR) + "/content");
    installGameServices(**tw);
    driver = std::make_unique<Driver>(**tw);
  }
  World& world() { return **tw; }
  /// This test's run (fresh with its world).
  RunState& runState() { return run(world()); }
  Json op(const Json& request) { return driver->handle(request.dump()); }
  /// The driver's answer object for a name, or null when nothing of that name exists.
  Json find(const std::string& name) {
    Json a = op({{"op", "find"}, {"name", name}});
    return a.value("found", false) ? a["object"] : Json(nullptr);
  }
  Json get(const std::string& field) { return op({{"op", "get"}, {"field", field}})["value"]; }
  /// Taps the named object as a finger would; answers the name of what took the touch.
  Json tap(const std::string& name) { return op({{"op", "tap"}, {"name", name}})["hit"]; }
  void wait(float seconds) { op({{"op", "step"}, {"frames", int(std::ceil(seconds * 60))}}); }
  void setPrefs(const Json& prefs) { op({{"op", "setprefs"}, {"prefs", prefs}}); }
  void load(const std::string& scene) {
    Json a = op({{"op", "load"}, {"scene", scene}});
    ASSERT_TRUE(a.value("ok", false)) << a.dump();
  }
  bool interactable(const std::string& button) { return find(button)["button"]["interactable"]; }
  bool shown(const std::string& name) { return find(name)["active"]; }
  Vec3 local(const std::string& name) {
    Json l = find(name)["local"];
    return {l[0].get<float>(), l[1].get<float>(), l[2].get<float>()};
  }

  /// A carried-over cake as the cake making scene leaves it: a kept-alive root tagged "Player"
  /// with a collider and a mould and a cream per layer.
  Object& cakeStandIn(int layers) {
    Object& mold = world().create("ColliderMold");
    mold.setTag("Player");
    mold.collider.emplace();
    mold.setPosition({5.86f, -0.6f, 0});
    world().keepAlive(mold);
    for (int k = 0; k < layers; ++k)
      for (const char* part : {"Mold", "Cream"}) {
        Object& piece = world().create(std::string(part) + std::to_string(k));
        piece.setParent(&mold, false);
        piece.setLocalPosition({0, 0.35f * float(k), 0});
      }
    return mold;
  }
};

}  // namespace cake::test
