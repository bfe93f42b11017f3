#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace cake {

class World;

/// The progress store's sound switches: 1 (or missing, as in older stores) is on, 0 is off.
namespace soundKeys {
inline constexpr const char* kMusic = "Music";  ///< the background music
inline constexpr const char* kSound = "Sound";  ///< the sound effects
}  // namespace soundKeys

/// Applies the stored sound switches to the world's sound (at start, before any scene plays).
void applyStoredSound(World& world);

/// A button that switches the music (`music` true) or the sound effects on and off, shows
/// `onImage` or `offImage` for the state, and keeps the state in the progress store.
class SoundToggle : public Behaviour {
 public:
  void start() override;
  /// Switches to the other state, at once and for later runs.
  void Toggle();

  bool music = true;
  std::string onImage, offImage;

 private:
  const char* key() const { return music ? soundKeys::kMusic : soundKeys::kSound; }
  void show(bool on);
};

}  // namespace cake
