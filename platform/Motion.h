#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Easing.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace cake {

class Behaviour;
class Object;
class World;

/// What a motion changes on its object.
enum class MotionKind {
  MoveLocal,  ///< local position to `to`
  MoveWorld,  ///< world position to `to`
  Scale,      ///< local scale to `to`
  RotateTo,   ///< world rotation about z to `angle`, the shorter way
  Jump,       ///< world-set-as-local position to `to` in `jumpCount` arcs of `jumpHeight`
};

/// The definition of one tweened motion. The start value is taken when the motion begins
/// (after its delay), from wherever the object stands then.
struct MotionDef {
  MotionKind kind = MotionKind::MoveLocal;
  Vec3 to;
  float angle = 0;        ///< RotateTo target, degrees
  float duration = 0.5f;  ///< seconds of game time per leg
  float speed = 0;        ///< > 0: duration = distance / speed (degrees or units per second)
  float delay = 0;        ///< seconds before the motion begins
  Ease ease = Ease::Linear;
  float amplitude = 0, period = 0;
  int loops = 1;      ///< -1: endless
  bool yoyo = false;  ///< odd loops run backwards
  float jumpHeight = 0;
  int jumpCount = 1;
};

/// A motion's id; 0 means none.
using MotionId = uint64_t;

/// Runs every tweened motion. Each motion belongs to its target object: it ends silently,
/// without its callback, when the object is destroyed; objects can stop or pause theirs.
class Motions {
 public:
  /// Starts a motion on target. onComplete runs when the last loop ends, unless guard is set and
  /// its behaviour is gone by then (callbacks into a destroyed behaviour never run).
  MotionId start(Object& target, const MotionDef& def, std::function<void()> onComplete = {},
                 BehaviourHandle guard = {});
  /// Kills every motion of the object where it stands, without callbacks.
  void stopAll(const Object& target);
  /// Pauses every running motion of the object.
  void pauseAll(const Object& target);
  /// Resumes the object's paused motions.
  void resumeAll(const Object& target);
  /// Number of motions (running or paused) on the object.
  int count(const Object& target) const;
  /// Number of motions alive in all.
  size_t size() const { return motions_.size(); }
  /// True when a motion that is not paused is alive: something moves while time runs.
  bool anyRunning() const;
  /// Advances every motion by dt seconds of game time and runs finished callbacks.
  void update(World& world, float dt);
  /// Drops every motion (used when the world is torn down).
  void clear() { motions_.clear(); }

 private:
  struct Live {
    MotionId id;
    ObjectHandle target;
    MotionDef def;
    std::function<void()> onComplete;
    BehaviourHandle guard;
    bool hasGuard = false;
    bool started = false;
    bool paused = false;
    bool dead = false;
    float elapsed = 0;  // seconds since the delay ended (endless: within the current leg pair)
    float waited = 0;   // seconds of delay passed
    Vec3 from;
    float fromAngle = 0;
    float legDuration = 0;
  };
  void begin(Live& m, Object& o);
  bool step(Live& m, Object& o, float dt);  // true when the motion has ended
  void apply(Live& m, Object& o, float legT, bool backwards) const;

  std::vector<Live> motions_;
  MotionId nextId_ = 1;
};

}  // namespace cake
