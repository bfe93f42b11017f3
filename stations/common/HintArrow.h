#pragma once

namespace cake {

class World;

/// Places the hint arrow "Arrow" at the world point (pX, pY) and starts its bobbing anew: the
/// one implementation behind every class's downArrow.
void downArrow(World& world, float pX, float pY);

/// Hides the hint arrow (white, alpha 0), leaving its position and effects alone.
void hideArrow(World& world);

}  // namespace cake
