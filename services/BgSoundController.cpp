#include "services/BgSoundController.h"

#include "platform/World.h"
#include "services/SingleInstance.h"

namespace cake {

BgSoundController* BgSoundController::Instance(World& world) {
  return SingleInstance<BgSoundController>::of(world);
}

void BgSoundController::awake() {
  if (!SingleInstance<BgSoundController>::claim(*this)) {
    world().destroy(object());  // with its sound: the first keeper's music plays on
    return;
  }
  world().keepAlive(object());
}

void BgSoundController::onDestroy() {
  SingleInstance<BgSoundController>::release(*this);
}

}  // namespace cake
