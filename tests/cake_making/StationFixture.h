#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "flow/RunState.h"
#include "platform/Driver.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "tests/support/TestWorld.h"

namespace cake::test {

/// The cake making scene of the shipped content in a world of this process, played through
/// the driver's touch ops as a player would. The Cake order is set directly on the world's
/// run, since the driver cannot write it.
class Station : public ::testing::Test {
 protected:
  using Json = nlohmann::json;

  Station();

  World& w() { return **world_; }
  /// This test's run (fresh with its world).
  RunState& runState() { return run(w()); }
  /// Sends one driver op.
  Json op(const Json& request);
  /// Writes the progress store (tutorial flag and unlock counts).
  void prefs(int demo, int shapes = 3, int colours = 5, int creams = 5);
  /// Sets the Cake order: one shape for every layer, a colour and a cream per layer.
  void order(int shape, std::vector<int> colours, std::vector<int> creams);
  /// Adds a kept-alive "CakeOrder" (two children) and "TimerCanvas", as the customer-order
  /// scene hands them over.
  void carriedOverObjects();
  /// Loads "CakeMaking" and lets the carrier arrive at the mould machine.
  void load();
  /// Runs game time.
  void wait(float seconds);
  /// Taps an object or button by name and expects it to take the touch.
  void tap(const std::string& name);
  /// Opens a machine's panel and presses choice n (from 0), then waits for the press to end.
  void mould(int n);
  void colour(int n);
  void cream(int n);
  /// Presses a belt button and waits for the move to end.
  void right();
  void left();
  /// Builds one layer from the mould machine: mould, belt right, colour, belt right, cream;
  /// when more layers follow, the belt goes back to the mould machine.
  void buildLayer(int mould, int colour, int cream, bool last);

  Object& obj(const std::string& name);
  Vec3 at(const std::string& name) { return obj(name).position(); }
  bool interactable(const std::string& name);
  bool machineOn(const std::string& name);
  bool flag(const std::string& field);
  int prefInt(const std::string& key) { return w().prefs().getInt(key, 0); }
  /// True when any log line written since the last call has exactly this text; counts them.
  int logged(const std::string& text);
  std::string animatorState(const std::string& name);
  /// Expects the hint arrow shown at (x, y): it bobs from there down to 0.2 below.
  void expectArrow(float x, float y, const std::string& where = "");

 private:
  Registry registry_;
  std::unique_ptr<TestWorld> world_;
  std::unique_ptr<Driver> driver_;
  uint64_t logCursor_ = 0;
};

inline constexpr float kTol = 1e-3f;

}  // namespace cake::test
