#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace cake {

/// Plays sounds for real (the windowed front end); headless runs have none.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Plays a clip once (sound effect).
  virtual void playEffect(const std::string& clipPath, float volume) = 0;
  /// Starts the looping background music (keeps playing across scene loads).
  virtual void playMusic(const std::string& clipPath, float volume) = 0;
  /// Stops the background music.
  virtual void stopMusic() = 0;
  /// Pauses or resumes everything (the app went to the background).
  virtual void setPaused(bool paused) = 0;
  /// Holds the music where it is, or lets it go on from there.
  virtual void setMusicHeld(bool held) { (void)held; }
  /// Silences every effect sounding now.
  virtual void stopEffects() {}
};

/// The game's sound: sources and one-shot clips. Every play is recorded (the newest 1,000),
/// so headless runs and tests can see what would have sounded.
class Audio {
 public:
  struct Played {
    std::string clip;
    bool music;
  };
  /// Plays a one-shot clip (path under content/sounds).
  void playOneShot(const std::string& clip, float volume = 1);
  /// Starts or restarts the background music clip.
  void playMusic(const std::string& clip, float volume = 1);
  /// Stops the background music.
  void stopMusic();
  /// Switches the music on or off. Off holds it where it is; on again it goes on from there.
  void setMusicOn(bool on);
  /// Switches the effects on or off. Off silences those sounding and plays no new ones.
  void setEffectsOn(bool on);
  /// The music switch.
  bool musicOn() const { return musicOn_; }
  /// The effects switch.
  bool effectsOn() const { return effectsOn_; }
  /// The music clip playing, or empty.
  const std::string& music() const { return music_; }
  /// The newest plays, oldest first.
  const std::deque<Played>& played() const { return played_; }
  /// Hands the sound to a real backend (the world keeps ownership); the switches apply to it.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  /// The backend, or null when headless.
  AudioBackend* backend() const { return backend_.get(); }
  /// Starts on the backend the music asked for before there was sound (or holds it until its
  /// file comes).
  void startMusicOnBackend();

  // ---- clips that come after the first frame (a page's) ----
  /// Says which clip files are here yet; a clip asked for before its file came is held, and
  /// plays once it comes (the music from where a tune starts; each held effect once).
  void setArrival(std::function<bool(const std::string&)> here) { here_ = std::move(here); }
  /// Plays what was held for its file now that it came; call once a frame. True while something
  /// still waits for its file.
  bool playArrived();
  /// True while a clip waits for its file.
  bool holding() const { return musicWaits_ || !heldEffects_.empty(); }

 private:
  struct Held {
    std::string clip;
    float volume;
  };
  // At most this many effects wait for their files; older ones give way.
  static constexpr size_t kMaxHeld = 4;
  void record(const std::string& clip, bool music);
  bool here(const std::string& clip) const;
  std::unique_ptr<AudioBackend> backend_;
  std::function<bool(const std::string&)> here_;
  std::deque<Held> heldEffects_;
  float musicVolume_ = 1;
  bool musicWaits_ = false;
  std::deque<Played> played_;
  std::string music_;
  bool musicOn_ = true, effectsOn_ = true;
};

}  // namespace cake
