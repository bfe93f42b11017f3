#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace cake {

/// Lets the player drag the discarded cake (the carrier it is attached to) within the bin
/// area; a release anywhere but the dustbin puts it back where the drag began.
class Drag : public Behaviour {
 public:
  Vec3 Pos;  ///< where the object stood when the handler started; it returns there on release

  /// Switches multi-touch off and remembers the object's place.
  void start() override;
  /// Takes hold: remembers the finger's offset and points the arrow at the dustbin.
  void onTouchDown(const TouchEvent& touch) override;
  /// Follows the finger, kept inside the drag area.
  void onTouchDrag(const TouchEvent& touch) override;
  /// Lets go: the object goes back and the arrow points at it again.
  void onTouchUp(const TouchEvent& touch) override;

  /// The finger's offset (for reading by the driver).
  Vec3 grabOffset() const { return offset; }

 private:
  void arrow(float pX, float pY);
  Vec3 offset;
};

}  // namespace cake
