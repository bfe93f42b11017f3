#pragma once

#include "flow/TimerCanvasNames.h"

namespace cake {

class World;

namespace names {
/// The carried-over objects besides the clock: kept alive across scene loads and removed
/// explicitly.
inline constexpr const char* kCakeOrder = "CakeOrder";        ///< the order display (order scene)
inline constexpr const char* kColliderMold = "ColliderMold";  ///< the mould carrier (cake making)
/// The belt of a work scene: it rides under the carrier or the stand while they move.
inline constexpr const char* kBelt = "belt";
}  // namespace names

/// Ends the order under way: every carried-over object there is ("TimerCanvas", "CakeOrder",
/// "ColliderMold") and the belt that may ride with them is taken out from under its parent and
/// removed at the end of the frame. Missing ones are skipped.
void dropCarriedObjects(World& world);

/// The home buttons of the order and the work scenes: drops the carried-over objects and loads
/// the main menu.
void goHome(World& world);

}  // namespace cake
