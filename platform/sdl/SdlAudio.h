#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Audio.h"
#include "platform/sdl/MixerLibrary.h"

namespace cake {
class Log;
class Resources;
}  // namespace cake

namespace cake::sdl {

/// The game's sound through SDL2_mixer (see MixerLibrary): the music as one looping stream that
/// keeps playing across scene loads, effects as loaded clips on a small pool of channels.
class SdlAudio : public AudioBackend {
 public:
  /// Channels effects share; a ninth effect cuts the oldest one short.
  static constexpr int kChannels = 8;

  /// Opens the audio device. Without one there is no backend (the game plays silently) and
  /// one information line says so. The resources and log must outlive the backend.
  static std::unique_ptr<SdlAudio> open(Resources& resources, Log& log);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void playEffect(const std::string& clipPath, float volume) override;
  void playMusic(const std::string& clipPath, float volume) override;
  void stopMusic() override;
  void setPaused(bool paused) override;
  void setMusicHeld(bool held) override;
  void stopEffects() override;

 private:
  SdlAudio(const MixerLibrary& mix, Resources& resources, Log& log)
      : mix_(mix), resources_(resources), log_(log) {}
  std::string fileOf(const std::string& clip) const;

  const MixerLibrary& mix_;
  Resources& resources_;
  Log& log_;
  std::unordered_map<std::string, ChunkPtr> chunks_;  // null: could not be loaded
  MusicPtr music_;
  bool paused_ = false, musicHeld_ = false;
};

}  // namespace cake::sdl
