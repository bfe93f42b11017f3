#pragma once

#include <cstdint>

namespace cake {

/// The game's clock: the frame's elapsed seconds, scaled by one global time scale that
/// reaches every wait, motion, animation and particle. Scale 0 pauses game time.
class Time {
 public:
  /// Starts a frame that lasted realDt seconds of real time.
  void beginFrame(float realDt) {
    realDt_ = realDt < 0 ? 0 : realDt;
    dt_ = realDt_ * scale_;
    time_ += dt_;
    realTime_ += realDt_;
    ++frame_;
  }
  /// Game seconds of this frame (real seconds times the time scale).
  float deltaTime() const {
    read_ = true;
    return dt_;
  }
  /// Real seconds of this frame.
  float unscaledDeltaTime() const {
    read_ = true;
    return realDt_;
  }
  /// The global time scale.
  float timeScale() const { return scale_; }
  /// Sets the global time scale (negative values count as 0); takes effect next frame.
  void setTimeScale(float s) { scale_ = s < 0 ? 0 : s; }
  /// Game seconds since start.
  double time() const {
    read_ = true;
    return time_;
  }
  /// Real seconds since start.
  double realTime() const {
    read_ = true;
    return realTime_;
  }
  /// Frames begun since start.
  uint64_t frameCount() const { return frame_; }

  /// Forgets that the clock was read (before the frame's behaviours run).
  void clearReads() { read_ = false; }
  /// True when the clock was read since clearReads: whoever read it changes as time passes.
  bool wasRead() const { return read_; }

 private:
  float dt_ = 0, realDt_ = 0, scale_ = 1;
  double time_ = 0, realTime_ = 0;
  uint64_t frame_ = 0;
  mutable bool read_ = false;
};

}  // namespace cake
