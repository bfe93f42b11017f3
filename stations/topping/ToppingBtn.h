#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace cake {

struct Catalogue;

/// The station detector on each machine of the topping scene: a glass a topping ("Glass0",
/// ...) and the centre-topping machine "Box". Every frame it looks straight down; when the cake
/// stand stands under its machine it moves "Nozzle" there and, while the station buttons are shown,
/// lets only this machine's button be pressed. It has no fields and keeps no state.
class ToppingBtn : public Behaviour {
 public:
  /// Looks down from the machine and switches the station buttons.
  void update() override;

  /// The station button of a machine ("Glass2" -> "TBtn2"; "Box" -> the one after the last
  /// glass's, "TBtn5" with five toppings), or empty for any other name.
  static std::string buttonOf(const Catalogue& catalogue, const std::string& machine);
};

}  // namespace cake
