#pragma once

#include "platform/Math.h"

namespace cake {

class World;

/// Where the order display "CakeOrder" stands in a work scene and how large it is drawn.
struct OrderPose {
  Vec3 position;       ///< local position
  float scale;         ///< the display's own scale
  float pictureScale;  ///< the scale of each picture under it
};

/// In its corner, small, while the player works.
inline constexpr OrderPose kOrderInCorner{{3.07f, -2.63f, 0}, 0.6f, 0.7394f};
/// Large in the middle, while the order hint popup shows it.
inline constexpr OrderPose kOrderInHint{{-0.7f, -0.95f, 0}, 1, 1};

/// Puts the order display in the pose, its pictures too; without a display nothing happens.
void poseOrderDisplay(World& world, const OrderPose& pose);

}  // namespace cake
