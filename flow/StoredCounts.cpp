/*
 * Reads progress numbers from the prefs and forces them into a usable range.
 */
#include "flow/StoredCounts.h"

#include <algorithm>

#include "flow/ProgressKeys.h"
#include "platform/Prefs.h"

namespace cake {

int openLevel(const Prefs& prefs, int levels) {
  // The inner max matters when levels is 0: std::clamp needs low <= high.
  return std::clamp(prefs.getInt(keys::kLevel, 1), 1, std::max(1, levels));
}

int unlockCount(const Prefs& prefs, const char* key) {
  return std::max(1, prefs.getInt(key, 0));
}

}  // namespace cake
