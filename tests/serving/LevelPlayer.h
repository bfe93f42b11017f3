#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/DriverSession.h"

namespace cake::test {

/// Plays the real game through the driver the way a player would: taps and drags on what is
/// on screen, waiting for each button to become pressable. A failed step fails the test.
class LevelPlayer : public ::testing::Test {
 protected:
  using Json = nlohmann::json;

  /// One customer's order, as the customer-order scene shows it (one layer).
  struct Order {
    int shape, colour, cream, topping, centre;
  };

  /// Steps ten frames at a time until pred holds; false when chunks run out (20 s of play).
  bool until(const std::function<bool()>& pred, int chunks = 120);
  /// True when the object exists and is shown.
  bool shown(const std::string& name);
  /// True when the object is a shown button that takes presses.
  bool pressable(const std::string& name);
  /// True when the object carries an enabled behaviour of that class.
  bool carries(const std::string& name, const std::string& behaviour);
  /// Waits until the button can be pressed, then taps it.
  void press(const std::string& name);
  /// Waits for the scene.
  void reachScene(const std::string& scene);

  /// From the main menu of a new player to level 1's first customer.
  void startLevelOne();
  /// Waits for the order display and reads the order from it.
  Order readOrder();
  /// Builds the ordered cake; ends in the topping scene.
  void makeCake(const Order& o);
  /// Puts the ordered toppings on; ends in the packing scene.
  void topCake(const Order& o);
  /// Packs the cake; ends in the serving scene.
  void packCake();
  /// Hands the box over and takes the coins; ends when the outcome shows.
  void serve();

  DriverSession s;

 private:
  void tapMachine(const std::string& name);
};

}  // namespace cake::test
