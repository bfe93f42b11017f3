#include "platform/Audio.h"

namespace cake {

void Audio::record(const std::string& clip, bool music) {
  played_.push_back({clip, music});
  if (played_.size() > 1000) played_.pop_front();
}

void Audio::playOneShot(const std::string& clip, float volume) {
  if (!effectsOn_) return;  // switched off: nothing sounds
  record(clip, false);
  if (backend_) backend_->playEffect(clip, volume);
}

void Audio::setMusicOn(bool on) {
  musicOn_ = on;
  if (backend_) backend_->setMusicHeld(!on);
}

void Audio::setEffectsOn(bool on) {
  effectsOn_ = on;
  if (backend_ && !on) backend_->stopEffects();
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = std::move(backend);
  if (backend_ && !musicOn_) backend_->setMusicHeld(true);
}

void Audio::playMusic(const std::string& clip, float volume) {
  if (music_ == clip) return;  // the tune keeps playing across scene loads
  music_ = clip;
  record(clip, true);
  if (backend_) backend_->playMusic(clip, volume);
}

void Audio::stopMusic() {
  music_.clear();
  if (backend_) backend_->stopMusic();
}

}  // namespace cake
