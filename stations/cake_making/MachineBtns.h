#pragma once

#include <optional>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "stations/common/NumberedNames.h"

namespace cake {

class CakeMaking;

/// The tap handler of the cake making machines ("MoldBase", "ColorBase", "CreamBaseChild")
/// and of the small order displays ("MiniDemand", "MiniDemand2"), told apart by the name of
/// their object. A tapped machine opens its choice panel; every frame a machine looks
/// straight down for the mould carrier and keeps the controller's alert flags.
class MachineBtns : public Behaviour {
 public:
  int MoldCreat = 0;            ///< collision layer the carrier takes under the mould machine
  Ref<CakeMaking> Cake_Making;  ///< the controller whose alert flags this machine writes
  Ref<CakeMaking> HintShow;     ///< the controller whose hint a tap on "MiniDemand" shows
  ObjectHandle Topping_Show;    ///< the topping controller's object, whose hint "MiniDemand2" shows

  /// The alert detection.
  void update() override;
  /// A tap: opens the machine's panel, or the order hint.
  void onTap(const TouchEvent& touch) override;
  /// Places the hint arrow at (pX, pY) (the shared hint arrow operation).
  void downArrow(float pX, float pY);

 private:
  void openPanel(int panel, const NumberedNames& covers, const char* lockKey,
                 const NumberedNames& buttons);
  void showHint(ObjectHandle hint);
  std::optional<ObjectHandle> toppingHint();
};

}  // namespace cake
