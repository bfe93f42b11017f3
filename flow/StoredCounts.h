#pragma once

namespace cake {

class Prefs;

/// The highest level open, as the level buttons read it: 1 to levels. A progress file edited to
/// 0 or below still opens level 1, as a first start does; one edited beyond the last level
/// opens them all.
int openLevel(const Prefs& prefs, int levels);

/// An unlock count (one of the five lock keys) as the orders and the machine covers read it.
/// A value edited to 0 or below reads as 1, the least that lets a cake be made.
int unlockCount(const Prefs& prefs, const char* key);

}  // namespace cake
