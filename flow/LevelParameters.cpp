#include "flow/LevelParameters.h"

#include "flow/BtnLevel.h"
#include "flow/ProgressKeys.h"
#include "flow/SelectionScene.h"
#include "platform/Prefs.h"

namespace cake {

void setLevelParameters(const LevelRow& row) {
  BtnLevel::TotleCustomer = row.TotleCustomer;
  BtnLevel::TotalCakeLayer = row.TotalCakeLayer;
  BtnLevel::LayerCounters = row.LayerCounters;
  SelectionScene::TimerSet = row.TimerSet;
}

void storeUnlockCounts(const LevelRow& row, Prefs& prefs) {
  prefs.setInt(keys::kCakeShapLock, row.CakeShapLock);
  prefs.setInt(keys::kCakeColorLock, row.CakeColorLock);
  prefs.setInt(keys::kCakeCreamLock, row.CakeCreamLock);
  prefs.setInt(keys::kToppingLock, row.ToppingLock);
  prefs.setInt(keys::kTopLock, row.TopLock);
}

}  // namespace cake
