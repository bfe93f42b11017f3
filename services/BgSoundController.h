#pragma once

#include "platform/Behaviour.h"

namespace cake {

/// Keeps the background music's object alive through every scene change; the sound source
/// on the same object plays the music. A later copy removes its object at once.
class BgSoundController : public Behaviour {
 public:
  /// The world's surviving music keeper (read as "BgSoundController.instance"), or null before
  /// one was created.
  static BgSoundController* Instance(World& world);

  void awake() override;
  void onDestroy() override;
};

}  // namespace cake
