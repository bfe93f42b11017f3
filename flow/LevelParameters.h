#pragma once

#include "flow/LevelTable.h"
#include "flow/RunState.h"

namespace cake {

class Prefs;

/// Writes a row's level parameters into the run's: customers, top layer index, layers per order
/// and seconds per order.
void setLevelParameters(RunState::Level& level, const LevelRow& row);

/// Writes a row's five unlock counts to the store.
void storeUnlockCounts(const LevelRow& row, Prefs& prefs);

}  // namespace cake
