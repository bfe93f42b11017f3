#pragma once

#include <array>

namespace cake::names {

/// Objects of the serving scene that its code finds by name.
inline constexpr const char* kServingScene = "ServingScene";  ///< holds the scene's controller
inline constexpr const char* kCoins = "Coins";                ///< tapped to take the payment
inline constexpr const char* kCoinParticles = "CoinParticles";

/// The names above that the scene file (with its includes) must have: the content check.
inline constexpr std::array kServingLookups{kServingScene, kCoins, kCoinParticles};

}  // namespace cake::names
