#pragma once

#include "platform/Behaviour.h"

namespace cake {

/// Keeps the background music's object alive through every scene change; the sound source
/// on the same object plays the music. A later copy removes its object at once.
class BgSoundController : public Behaviour {
 public:
  /// The surviving music keeper, or null before one was created.
  static BgSoundController* Instance() { return instance; }

  void awake() override;
  void onDestroy() override;

  static inline BgSoundController* instance = nullptr;
};

}  // namespace cake
