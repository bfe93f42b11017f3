#pragma once

#include <functional>

#include "platform/Behaviour.h"

namespace cake {

/// The packing belt: moves the box "PackingBox" between the choice station (0) and one
/// station to its right (1), carrying "belt" along, and tells the packing scene of every
/// press through onPress. The packing scene turns "RightBtn" on once box and ribbon are chosen.
class BeltControllerPacking : public Behaviour {
 public:
  /// Called at every press before the box moves; the packing scene closes its panels here.
  std::function<void()> onPress;

  /// Scene start: station 0, both belt buttons not interactable.
  void start() override;
  /// Right press: closes the panels, then moves the box to station 1.
  void RightBtn();
  /// Left press: moves the box back to station 0, closing the panels first.
  void LeftBtn();

 private:
  /// The station the work piece stands at or moves to, kept in the run.
  int& counterF() const;
  void hidePanels();
};

}  // namespace cake
