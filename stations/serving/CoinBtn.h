#pragma once

#include "platform/Behaviour.h"

namespace cake {

/// Makes the coin stack a one-time tap target: the tap collects the customer's payment.
class CoinBtn : public Behaviour {
 public:
  /// Hides the arrow and the stack, takes away the tap area, and pays.
  void onTap(const TouchEvent& touch) override;
};

}  // namespace cake
