#pragma once

#include "flow/Catalogue.h"
#include "flow/LevelTable.h"

namespace cake {

/// What the stations offer, the bounds of every row of the level table: the cake layers a
/// carrier holds and, from the catalogue, the items each unlock key can open. The one place the
/// content check reads them.
LevelLimits levelLimits(const Catalogue& items);

}  // namespace cake
