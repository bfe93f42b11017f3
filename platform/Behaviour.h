#pragma once

#include <string>
#include <string_view>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace cake {

class ClassInfo;
class Object;
class World;

/// A touch as a behaviour sees it: the finger's point in screen pixels of the reference
/// resolution (origin top left) and in world units on the plane z = 0.
struct TouchEvent {
  Vec2 screen;
  Vec3 world;
};

/// Base class of every game behaviour. The object owns its behaviours; the world calls them:
/// awake when created, start once before the first update, update every frame, touch and
/// trigger callbacks, and onDestroy when the behaviour or its object goes.
class Behaviour {
 public:
  virtual ~Behaviour() = default;

  /// The object this behaviour sits on.
  Object& object() const { return *object_; }
  /// The world the object lives in.
  World& world() const;
  /// The registered class of this behaviour (name, fields, operations).
  const ClassInfo& classInfo() const { return *info_; }
  /// This behaviour's weak handle.
  BehaviourHandle handle() const;
  /// Whether update and touch callbacks run.
  bool enabled() const { return enabled_; }
  /// Enables or disables the behaviour.
  void setEnabled(bool on) { enabled_ = on; }
  /// True once start has run.
  bool started() const { return started_; }

  /// Called once when the behaviour is created with its object (it may destroy its object).
  virtual void awake() {}
  /// Called once before the first update, in the order the scene content fixes.
  virtual void start() {}
  /// Called every frame while enabled and the object is active.
  virtual void update() {}
  /// A touch went down on this object's collider.
  virtual void onTouchDown(const TouchEvent&) {}
  /// Every frame while a touch that went down on this object is held.
  virtual void onTouchDrag(const TouchEvent&) {}
  /// The touch that went down on this object came up (anywhere).
  virtual void onTouchUp(const TouchEvent&) {}
  /// The touch came up on the same collider it went down on.
  virtual void onTap(const TouchEvent&) {}
  /// Another collider entered this object's trigger area (or this one entered another's).
  virtual void onTriggerEnter(Object&) {}
  /// Called once when the behaviour or its object is destroyed.
  virtual void onDestroy() {}

  /// Starts a timed routine owned by this behaviour; it ends silently with the behaviour.
  void startRoutine(Routine routine);
  /// Calls this behaviour's operation `op` (registered, no arguments) after `delay` seconds
  /// of game time; nothing happens if the behaviour is gone by then.
  void invoke(std::string_view op, float delay);

 private:
  friend class Object;
  friend class World;
  Object* object_ = nullptr;
  const ClassInfo* info_ = nullptr;
  uint64_t serial_ = 0;
  bool enabled_ = true;
  bool started_ = false;
  bool removed_ = false;
};

}  // namespace cake
