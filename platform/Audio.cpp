/*
 * Passes sound requests to an optional backend and logs them even without one. Clips whose files
 * have not arrived are held, and a regular playArrived call starts them later.
 */
#include "platform/Audio.h"

namespace cake {

void Audio::record(const std::string& clip, bool music) {
  played_.push_back({clip, music});
  if (played_.size() > 1000) played_.pop_front();
}

bool Audio::here(const std::string& clip) const {
  // With no arrival check set, every clip counts as here.
  return !here_ || here_(clip);
}

void Audio::playOneShot(const std::string& clip, float volume) {
  if (!effectsOn_) return;  // switched off: nothing sounds
  record(clip, false);
  if (!backend_) return;
  if (here(clip)) {
    backend_->playEffect(clip, volume);
    return;
  }
  // A repeated clip replaces its held entry, so it sounds once, with the latest volume, and moves
  // to the back of the queue.
  std::erase_if(heldEffects_, [&](const Held& h) { return h.clip == clip; });
  heldEffects_.push_back({clip, volume});
  if (heldEffects_.size() > kMaxHeld) heldEffects_.pop_front();
}

void Audio::setMusicOn(bool on) {
  musicOn_ = on;
  if (backend_) backend_->setMusicHeld(!on);
}

void Audio::setEffectsOn(bool on) {
  effectsOn_ = on;
  // Held effects are dropped too, or they would sound when their files arrive despite the switch.
  if (!on) heldEffects_.clear();
  if (backend_ && !on) backend_->stopEffects();
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = std::move(backend);
  // A new backend has not heard the earlier switch; effects need no such call because playOneShot
  // checks their switch itself.
  if (backend_ && !musicOn_) backend_->setMusicHeld(true);
}

void Audio::playMusic(const std::string& clip, float volume) {
  // A repeat of the current clip also leaves its volume unchanged.
  if (music_ == clip) return;  // the tune keeps playing across scene loads
  music_ = clip;
  musicVolume_ = volume;
  record(clip, true);
  startMusicOnBackend();
}

void Audio::startMusicOnBackend() {
  musicWaits_ = false;
  if (!backend_ || music_.empty()) return;
  if (here(music_))
    backend_->playMusic(music_, musicVolume_);
  else
    musicWaits_ = true;
}

void Audio::stopMusic() {
  music_.clear();
  musicWaits_ = false;
  if (backend_) backend_->stopMusic();
}

bool Audio::playArrived() {
  if (!backend_) return holding();
  if (musicWaits_ && here(music_)) startMusicOnBackend();
  std::deque<Held> waiting;
  for (Held& h : heldEffects_) {
    if (here(h.clip))
      backend_->playEffect(h.clip, h.volume);
    else
      waiting.push_back(std::move(h));
  }
  // Clips still missing stay queued in their old order.
  heldEffects_.swap(waiting);
  return holding();
}

}  // namespace cake
