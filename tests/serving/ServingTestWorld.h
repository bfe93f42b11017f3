#pragma once

#include <string>

#include "flow/RunState.h"
#include "platform/Driver.h"
#include "tests/support/TestWorld.h"

namespace cake::test {

/// A content folder for the clock and serving tests: the game's templates, images, sounds,
/// settings and level table, the game's "ServingScene", and the small scenes of
/// tests/serving/fixtures (the clock alone or with the advert facade, stand-ins for the work scenes
/// with their carried objects, and empty scenes to leave to).
struct ServingContent {
  ServingContent();
  TempDir dir;
};

/// A world over that content with the game's classes and simulated ad network, its run at the
/// start of level 1 (60 s a customer, two customers).
struct ServingWorld {
  ServingWorld();
  World& operator*() { return *world.world; }
  World* operator->() { return world.world.get(); }
  /// This world's run.
  RunState& runState() { return run(*world.world); }

  /// Loads a scene now and runs one frame of no time, so that its behaviours have started.
  void load(const std::string& scene);
  /// Runs frames of dt seconds.
  void frames(int n, float dt = 1.0f / 60) { world.frames(n, dt); }
  /// Runs frames for that many seconds of real time.
  void seconds(float s);
  /// The object of that name; fails the test (and answers a dummy) when it is missing.
  Object& at(const std::string& name);
  /// True when the object of that name exists and is shown.
  bool shown(const std::string& name);
  /// How many log lines so far read exactly text.
  int logged(const std::string& text);
  /// Brings a running clock from the clock scene into the serving scene, as the flow does.
  void serveWithClock();
  /// Runs until the box has arrived and can be dragged.
  void waitForBox();
  /// Hands the box over by dragging it to the customer, then waits for the coins.
  void deliver();
  /// Sends one driver line to this world.
  nlohmann::json drive(const nlohmann::json& request) { return driver.handle(request.dump()); }

  ServingContent content;
  TestWorld world;
  Driver driver;
};

}  // namespace cake::test
