#pragma once

#include "flow/LevelTable.h"

namespace cake {

class Prefs;

/// Writes a row's process-wide level parameters: customers, top layer index, layers per
/// order and seconds per order.
void setLevelParameters(const LevelRow& row);

/// Writes a row's five unlock counts to the store.
void storeUnlockCounts(const LevelRow& row, Prefs& prefs);

}  // namespace cake
