/*
 * Holds a dragged object by the point where it was touched, keeps it inside a fixed rectangle and
 * puts it back at its starting place on release, moving the controller's hint arrow at both ends
 * of the drag.
 */
#include "stations/cake_making/Drag.h"

#include <algorithm>

#include "platform/World.h"
#include "stations/cake_making/CakeMaking.h"
#include "stations/cake_making/CakeMakingNames.h"

namespace cake {

namespace {
constexpr Rect kDragArea{{5.22f, -2.71f}, {10.4f, 1.8f}};
}  // namespace

void Drag::start() {
  world().input().setMultiTouch(false);
  Pos = object().position();
}

void Drag::onTouchDown(const TouchEvent& touch) {
  // Keeps the object from jumping to the finger on the first move.
  offset = object().position() - touch.world;
  arrow(9.15f, -1.1f);
}

void Drag::onTouchDrag(const TouchEvent& touch) {
  Vec3 p = touch.world + offset;
  object().setPosition({std::clamp(p.x, kDragArea.min.x, kDragArea.max.x),
                        std::clamp(p.y, kDragArea.min.y, kDragArea.max.y), 0});
}

void Drag::onTouchUp(const TouchEvent&) {
  arrow(5.86f, 0.37f);
  object().setPosition(Pos);
}

void Drag::arrow(float pX, float pY) {
  if (Object* o = world().find(names::kCakeMaking))
    if (auto* controller = o->get<CakeMaking>()) controller->downArrow(pX, pY);
}

}  // namespace cake
