#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace cake {

/// The station detector on each of the six machines of the topping scene ("Glass0" to
/// "Glass4", "Box"). Every frame it looks straight down; when the cake stand stands under its
/// machine it moves "Nozzle" there and, while the station buttons are shown, lets only this
/// machine's button be pressed. It has no fields and keeps no state.
class ToppingBtn : public Behaviour {
 public:
  /// Looks down from the machine and switches the station buttons.
  void update() override;

  /// The station button of a machine ("Glass2" -> "TBtn2", "Box" -> "TBtn5"), or empty for
  /// any other name.
  static std::string buttonOf(const std::string& machine);
};

}  // namespace cake
