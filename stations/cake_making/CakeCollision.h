#pragma once

#include "platform/Behaviour.h"

namespace cake {

/// The dustbin's trigger: takes in the discarded cake with a small jump and tells the
/// controller, which starts the station over.
class CakeCollision : public Behaviour {
 public:
  /// Reacts only on "DustBin", and only to "ColliderMold".
  void onTriggerEnter(Object& other) override;
};

}  // namespace cake
