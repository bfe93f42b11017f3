#pragma once

#include "flow/LevelTable.h"

namespace cake {

/// What the stations offer, the bounds of every row of the level table: the one place the
/// content check reads the number of items of each kind.
LevelLimits levelLimits();

}  // namespace cake
