#pragma once

namespace cake {

/// The scenes, loaded by these names (their files are content/scenes/NAME.json).
namespace scenes {
inline constexpr const char* kMainMenu = "MainMenu";  ///< the first scene of a start
inline constexpr const char* kSelectionScene = "SelectionScene";
inline constexpr const char* kCustomerOrder = "CustomerOrder";
inline constexpr const char* kCakeMaking = "CakeMaking";
inline constexpr const char* kToppingScene = "ToppingScene";
inline constexpr const char* kPackingScene = "PackingScene";
inline constexpr const char* kServingScene = "ServingScene";
}  // namespace scenes

}  // namespace cake
