/*
 * Poses the order display found by name; child scales multiply with the display's own, so corner
 * pictures draw at 0.6 x 0.7394, about 0.44.
 */
#include "stations/common/OrderDisplay.h"

#include "flow/CarriedObjects.h"
#include "platform/World.h"

namespace cake {

void poseOrderDisplay(World& world, const OrderPose& pose) {
  Object* order = world.find(names::kCakeOrder);
  if (!order) return;
  order->setLocalPosition(pose.position);
  order->setLocalScale(pose.scale);
  for (int i = 0; i < order->childCount(); ++i)
    if (Object* c = order->child(i)) c->setLocalScale(pose.pictureScale);
}

}  // namespace cake
