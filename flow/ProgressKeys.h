#pragma once

#include <array>

#include "services/ConsentKey.h"

namespace cake {

/// The keys of the progress store, the only data the game keeps between runs.
namespace keys {
inline constexpr const char* kLevel = "level";              ///< highest level open to play
inline constexpr const char* kActiveLevel = "ActiveLevel";  ///< level chosen last
inline constexpr const char* kCakeShapLock = "CakeShapLock";
inline constexpr const char* kCakeColorLock = "CakeColorLock";
inline constexpr const char* kCakeCreamLock = "CakeCreamLock";
inline constexpr const char* kToppingLock = "ToppingLock";
inline constexpr const char* kTopLock = "TopLock";
inline constexpr const char* kDemo = "Demo";  ///< 0 while the tutorial runs
inline constexpr const char* kCoin = "coin";  ///< the player's coins
// kConsentSet ("ConsentSet") is in services/ConsentKey.h, beside the ad facade that reads it.
inline constexpr const char* kPrivacy = "Privacy";  ///< 1: privacy notice acknowledged
}  // namespace keys

/// An unlock count's key and the value a first start gives it.
struct UnlockKey {
  const char* key;
  int firstStart;
};

/// The five unlock counts, in the order level selection fills them in.
inline constexpr std::array<UnlockKey, 5> kUnlockKeys{{
    {keys::kCakeShapLock, 1},
    {keys::kCakeColorLock, 1},
    {keys::kCakeCreamLock, 2},
    {keys::kToppingLock, 2},
    {keys::kTopLock, 1},
}};

}  // namespace cake
