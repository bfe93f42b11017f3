#pragma once

#include <functional>

#include "platform/Motion.h"

namespace cake {

/// Fluent set-up of one motion, started on destruction of the builder (end of the statement).
/// Example: `Tween::moveLocal(carrier, {-2.54f, -0.6f, 0}, 0.5f).then(*this, [this] { ... });`
class Tween {
 public:
  /// Moves obj's local position to `to` over seconds.
  static Tween moveLocal(Object& obj, Vec3 to, float seconds);
  /// Moves obj's world position to `to` over seconds.
  static Tween moveWorld(Object& obj, Vec3 to, float seconds);
  /// Scales obj's local scale to `to` over seconds.
  static Tween scaleTo(Object& obj, Vec3 to, float seconds);
  /// Rotates obj's world rotation to `degrees` the shorter way over seconds.
  static Tween rotateTo(Object& obj, float degrees, float seconds);
  /// Jumps obj to `to` (set as its local position) in `count` arcs of `height`.
  static Tween jump(Object& obj, Vec3 to, float height, int count, float seconds);

  Tween(Tween&&) = delete;
  Tween& operator=(Tween&&) = delete;
  /// Starts the motion.
  ~Tween();

  /// Sets the easing curve.
  Tween& ease(Ease e, float amplitude = 0, float period = 0) {
    def_.ease = e;
    def_.amplitude = amplitude;
    def_.period = period;
    return *this;
  }
  /// Waits this many seconds of game time before starting.
  Tween& delay(float seconds) {
    def_.delay = seconds;
    return *this;
  }
  /// Loops endlessly back and forth.
  Tween& yoyoForever() {
    def_.loops = -1;
    def_.yoyo = true;
    return *this;
  }
  /// Reads the number given to the builder as a speed (units or degrees per second).
  Tween& speedBased() {
    def_.speed = def_.duration;
    return *this;
  }
  /// Runs fn when the motion ends, if owner is still alive then.
  Tween& then(const Behaviour& owner, std::function<void()> fn);

 private:
  Tween(Object& obj, MotionDef def) : obj_(obj), def_(def) {}
  Object& obj_;
  MotionDef def_;
  std::function<void()> done_;
  BehaviourHandle guard_;
};

}  // namespace cake
