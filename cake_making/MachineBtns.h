#pragma once

#include "platform/Behaviour.h"

namespace cake {

/// The tap handler of the machines and the small order display.
class MachineBtns : public Behaviour {
 public:
};

}  // namespace cake
