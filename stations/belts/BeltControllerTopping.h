#pragma once

#include <vector>

#include "platform/Behaviour.h"

namespace cake {

/// The topping belt's y at every station.
inline constexpr float kToppingBeltY = -0.7761297f;

/// The topping belt's stops, left to right: the x of each topping's glass (the catalogue's),
/// then the centre-topping machine's.
std::vector<float> toppingBeltStops(World& world);

/// The topping belt: carries the cake stand "PositioningOfCake" under the topping glasses and
/// the centre-topping machine.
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
