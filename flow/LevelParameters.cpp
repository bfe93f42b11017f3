/*
 * Splits a level row in two: what the next scenes need goes into the run's state in memory, and
 * the unlock counts go to the store under their shared keys. Both overwrite what was there, so a
 * row with smaller counts lowers the stored ones.
 */
#include "flow/LevelParameters.h"

#include "flow/ProgressKeys.h"
#include "platform/Prefs.h"

namespace cake {

void setLevelParameters(RunState::Level& level, const LevelRow& row) {
  level.TotleCustomer = row.TotleCustomer;
  level.TotalCakeLayer = row.TotalCakeLayer;
  level.LayerCounters = row.LayerCounters;
  level.TimerSet = row.TimerSet;
}

void storeUnlockCounts(const LevelRow& row, Prefs& prefs) {
  prefs.setInt(keys::kCakeShapLock, row.CakeShapLock);
  prefs.setInt(keys::kCakeColorLock, row.CakeColorLock);
  prefs.setInt(keys::kCakeCreamLock, row.CakeCreamLock);
  prefs.setInt(keys::kToppingLock, row.ToppingLock);
  prefs.setInt(keys::kTopLock, row.TopLock);
}

}  // namespace cake
