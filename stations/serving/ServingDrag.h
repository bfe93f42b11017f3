#pragma once

#include "platform/Behaviour.h"

namespace cake {

/// Drags the packed box, attached once it has arrived. The box is handed over the moment it is
/// dragged strictly inside the customer's delivery area; let go anywhere else, it goes back.
class ServingDrag : public Behaviour {
 public:
  Vec3 screenPoint;  ///< its z is the depth touch points are taken at (0)
  Vec3 offset;       ///< box position minus the touch point, so the box keeps its grip point
  Vec3 Pos;          ///< where the box stood when the drag was attached; it returns there

  /// Takes the box's position as its place to return to.
  void awake() override;
  /// Takes the grip point and points the arrow at the customer.
  void onTouchDown(const TouchEvent& touch) override;
  /// Moves the box with the finger and hands it over once inside the delivery area.
  void onTouchDrag(const TouchEvent& touch) override;
  /// Puts the box back and points the arrow at it again.
  void onTouchUp(const TouchEvent& touch) override;

  /// True when a point lies strictly inside the delivery area in front of the customer.
  static bool inDeliveryArea(Vec3 p);

 private:
  Vec3 touchPoint(const TouchEvent& touch) const;
};

}  // namespace cake
