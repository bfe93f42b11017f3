#pragma once

#include "platform/Behaviour.h"

namespace cake {

/// The topping belt: carries the cake stand "PositioningOfCake" under the five topping glasses
/// and the centre-topping machine.
class BeltControllerTopping : public Behaviour {
 public:
  /// Puts the belt at station 0: "LeftBtn" off, "RightBtn" on.
  void start() override;
  /// The right belt button: one station to the right.
  void RightBtn();
  /// The left belt button: one station to the left.
  void LeftBtn();

 private:
  /// The station the work piece stands at or moves to, kept in the run.
  int& counterF() const;
  void moveTo(int station);
};

}  // namespace cake
