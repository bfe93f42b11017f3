#include "services/BgSoundController.h"

#include "platform/World.h"

namespace cake {

void BgSoundController::awake() {
  if (instance && instance != this) {
    world().destroy(object());  // with its sound: the first keeper's music plays on
    return;
  }
  instance = this;
  world().keepAlive(object());
}

void BgSoundController::onDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace cake
