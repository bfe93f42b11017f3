/*
 * Brings the stored music and effects switches to the world's audio, both together at start or one
 * through its button. The button keeps no on/off state of its own: it reads the store, then sets
 * audio and picture from that value.
 */
#include "services/SoundToggle.h"

#include "platform/World.h"

namespace cake {

namespace {

// An edited store may hold anything: only 0 switches a sound off.
bool storedOn(World& world, const char* key) {
  return world.prefs().getInt(key, 1) != 0;
}

void apply(World& world, bool music, bool on) {
  if (music)
    world.audio().setMusicOn(on);
  else
    world.audio().setEffectsOn(on);
}

}  // namespace

void applyStoredSound(World& world) {
  world.audio().setMusicOn(storedOn(world, soundKeys::kMusic));
  world.audio().setEffectsOn(storedOn(world, soundKeys::kSound));
}

void SoundToggle::start() {
  bool on = storedOn(world(), key());
  apply(world(), music, on);
  show(on);
}

void SoundToggle::Toggle() {
  // A missing key reads as 1, so the first press on a fresh store writes 0.
  bool on = !storedOn(world(), key());
  world().prefs().setInt(key(), on ? 1 : 0);
  apply(world(), music, on);
  show(on);
}

void SoundToggle::show(bool on) {
  if (object().sprite) object().sprite->image = on ? onImage : offImage;
}

}  // namespace cake
