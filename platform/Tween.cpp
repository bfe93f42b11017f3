/*
 * Collects one motion's settings in a MotionDef and passes them to the world's motions when the
 * builder is destroyed. Tween cannot be moved, so each factory builds its result directly in the
 * caller's place.
 */
#include "platform/Tween.h"

#include "platform/Behaviour.h"
#include "platform/Object.h"
#include "platform/World.h"

namespace cake {

namespace {

MotionDef motion(MotionKind kind, Vec3 to, float seconds) {
  MotionDef d;
  d.kind = kind;
  d.to = to;
  d.duration = seconds;
  return d;
}

}  // namespace

Tween Tween::moveLocal(Object& obj, Vec3 to, float seconds) {
  return Tween(obj, motion(MotionKind::MoveLocal, to, seconds));
}

Tween Tween::moveWorld(Object& obj, Vec3 to, float seconds) {
  return Tween(obj, motion(MotionKind::MoveWorld, to, seconds));
}

Tween Tween::scaleTo(Object& obj, Vec3 to, float seconds) {
  return Tween(obj, motion(MotionKind::Scale, to, seconds));
}

Tween Tween::rotateTo(Object& obj, float degrees, float seconds) {
  MotionDef d = motion(MotionKind::RotateTo, {}, seconds);
  d.angle = degrees;
  return Tween(obj, d);
}

Tween Tween::jump(Object& obj, Vec3 to, float height, int count, float seconds) {
  MotionDef d = motion(MotionKind::Jump, to, seconds);
  d.jumpHeight = height;
  d.jumpCount = count;
  return Tween(obj, d);
}

Tween::~Tween() {
  // obj_ is a reference, so the object must still exist when the builder ends.
  obj_.world().motions().start(obj_, def_, std::move(done_), guard_);
}

// A second call replaces both the function and its guard. The guard is a handle, so it does not
// keep owner alive.
Tween& Tween::then(const Behaviour& owner, std::function<void()> fn) {
  done_ = std::move(fn);
  guard_ = owner.handle();
  return *this;
}

}  // namespace cake
