#include "stations/cake_making/CakeCollision.h"

#include "flow/CarriedObjects.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "stations/cake_making/CakeMaking.h"
#include "stations/cake_making/CakeMakingNames.h"
#include "stations/cake_making/Drag.h"
#include "stations/common/HintArrow.h"

namespace cake {

void CakeCollision::onTriggerEnter(Object& other) {
  if (object().name() != names::kDustBin || other.name() != names::kColliderMold) return;
  World& w = world();
  hideArrow(w);
  // The cake is in: it takes no more touches or contacts, so lifting the finger leaves it.
  other.remove<Drag>();
  other.collider.reset();
  Tween::jump(other, object().position(), 2, 1, 0.5f);
  Tween::scaleTo(other, {0.5f, 0.5f, 0.5f}, 0.5f);
  if (Object* o = w.find(names::kCakeMaking))
    if (auto* controller = o->get<CakeMaking>()) controller->Cameraback();
}

}  // namespace cake
