#pragma once

#include <vector>

#include "platform/Behaviour.h"

namespace cake {

/// The serving scene's controller: rebuilds the packed box from the packing choices, places the
/// customer who ordered, lets the box be dragged to them, takes the payment and decides what
/// comes next (the next customer, the level-complete popup or the failure box).
class ServingScene : public Behaviour {
 public:
  std::vector<ObjectHandle> Characters;  ///< the customers, in the customer-order scene's order
  Vec3 CustomersPositions;               ///< where the customer stands, in its parent's space
  ObjectHandle NextBtn;                  ///< the next-customer button (content)
  ObjectHandle FinalPopups;              ///< the level-complete popup (content)
  ObjectHandle Score;                    ///< the text that shows the coin total (content)

  /// Sets the scene up and bounces the box in; it can be dragged once it has arrived.
  void start() override;
  /// Places the hint arrow at the world point (pX, pY).
  void downArrow(float pX, float pY);
  /// The box reached the customer: stops the clock, shrinks the box away, shows the coins.
  void ServingBoxBack();
  /// The coins were tapped: pays 5 coins and starts the outcome routine.
  void CoinsAdd();
  /// The outcome, 2 seconds of game time after the payment.
  Routine NextBtnShow();
  /// Drops the clock and serves the level's next customer.
  void NextScene();
  /// Drops the clock and goes to level selection.
  void NextLevel();
  /// Drops the clock and goes to the main menu.
  void HomeScene();

 private:
  void showScore();
  void leaveTo(const char* scene);
};

}  // namespace cake
