/*
 * Carries the packed box from the first touch to the hand-over. awake stores the place to return
 * to, touch down stores the grip, and each drag step moves the box and tests its new position.
 * Entering the delivery area ends dragging for good and calls ServingBoxBack on the controller; a
 * touch released before that sends the box back.
 */
#include "stations/serving/ServingDrag.h"

#include "platform/View.h"
#include "platform/World.h"
#include "stations/common/HintArrow.h"
#include "stations/common/SharedNames.h"
#include "stations/serving/ServingNames.h"
#include "stations/serving/ServingScene.h"

namespace cake {

namespace {

constexpr Vec3 kHandOverSpot{1.45f, 0.16f, 0};
constexpr Vec2 kArrowAtCustomer{1.37f, 1.29f};
constexpr Vec2 kArrowAtBox{-1.69f, 0.89f};

ServingScene* controller(World& world) {
  Object* scene = world.find(names::kServingScene);
  return scene ? scene->get<ServingScene>() : nullptr;
}

void pointArrow(World& world, Vec2 at) {
  if (ServingScene* s = controller(world)) s->downArrow(at.x, at.y);
}

}  // namespace

bool ServingDrag::inDeliveryArea(Vec3 p) {
  return p.x > -0.08f && p.x < 2.69f && p.y > -0.54f && p.y < 2.26f;
}

void ServingDrag::awake() {
  world().input().setMultiTouch(false);
  Pos = object().position();
}

Vec3 ServingDrag::touchPoint(const TouchEvent& touch) const {
  return View::of(world()).screenToWorld(touch.screen, screenPoint.z);
}

void ServingDrag::onTouchDown(const TouchEvent& touch) {
  // A box at x = -1.7 touched at -1.5 gives offset -0.2. With the finger at 0 the box is at -0.2,
  // still outside the area, because the box's position is tested and not the finger's.
  offset = object().position() - touchPoint(touch);
  pointArrow(world(), kArrowAtCustomer);
}

void ServingDrag::onTouchDrag(const TouchEvent& touch) {
  Object& box = object();
  Vec3 p = touchPoint(touch) + offset;
  p.z = 0;
  box.setPosition(p);
  // An object with another name can be dragged but is not handed over.
  if (box.name() != names::kPackingBox || !inDeliveryArea(box.position())) return;
  hideArrow(world());
  box.remove(*this);
  box.collider.reset();
  box.setLocalPosition(kHandOverSpot);
  if (ServingScene* s = controller(world())) s->ServingBoxBack();
}

void ServingDrag::onTouchUp(const TouchEvent&) {
  object().setPosition(Pos);
  pointArrow(world(), kArrowAtBox);
}

}  // namespace cake
