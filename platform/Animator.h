#pragma once

#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"

namespace cake {

/// One key of a state's motion: offsets from the pose the object had when the state began.
struct AnimKey {
  float time = 0;
  Vec3 position;        ///< added to the base local position
  float rotation = 0;   ///< added to the base local rotation, degrees
  Vec3 scale{1, 1, 1};  ///< multiplies the base local scale
};

/// An operation called by name when a state's clock passes `time`.
struct AnimEvent {
  float time = 0;
  ObjectHandle target;  ///< object carrying the behaviour; none means the animator's own
  std::string className;
  std::string operation;
};

/// A state of an animation state machine: a short keyed motion, then maybe another state.
struct AnimState {
  std::string name;
  float duration = 0;  ///< 0: a still state that writes nothing
  bool loop = false;
  std::string next;  ///< state entered when a non-looping state ends; empty: stay
  std::vector<AnimKey> keys;
  std::vector<AnimEvent> events;
};

/// A trigger name and the state it leads to from any state.
struct AnimTransition {
  std::string trigger;
  std::string to;
};

/// The content of an animation state machine.
struct AnimatorDef {
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;
  std::string initial;
  bool enabled = true;
};

class Object;
class World;

/// A live animation state machine on an object. While disabled it writes nothing.
class Animator {
 public:
  Animator() = default;
  /// Builds the machine from its definition; it starts in the initial state.
  explicit Animator(AnimatorDef def);

  /// True while the machine animates its object.
  bool enabled() const { return enabled_; }
  /// Enables or disables the machine; disabling leaves the object where it stands.
  void setEnabled(bool on) { enabled_ = on; }
  /// Fires a named trigger: the matching transition is taken at the next update.
  void setTrigger(const std::string& trigger);
  /// Asks for the named state; it is entered at the next enabled update (currentState()
  /// names it at once). An unknown name is ignored and returns false.
  bool play(const std::string& state);
  /// Name of the current state, or of the one asked for (empty when the machine has none).
  const std::string& currentState() const;
  /// Seconds spent in the current state.
  float stateTime() const { return time_; }
  /// True when its next update may change the pose or call an event: a state still running or
  /// looping, or a state or trigger asked for.
  bool moving() const;
  /// Advances the machine by dt seconds of game time and writes the object's local pose.
  void update(Object& owner, float dt);
  /// The definition this machine was built from.
  const AnimatorDef& def() const { return def_; }

 private:
  int indexOf(const std::string& name) const;
  void takeRequest(Object& owner);
  void enter(Object& owner, int index);
  void restore(Object& owner) const;
  void write(Object& owner, const AnimKey& k);
  void advanceLoop(Object& owner, const AnimState& s, float dt, bool closed,
                   std::vector<AnimEvent>& due);
  static void collect(const AnimState& s, float from, float to, bool closed,
                      std::vector<AnimEvent>& due);
  static void fire(World& world, ObjectHandle owner, const std::vector<AnimEvent>& due);

  AnimatorDef def_;
  bool enabled_ = true;
  int current_ = -1;
  int requested_ = -1;  // state asked for by play(), entered at the next update
  std::string pendingTrigger_;
  float time_ = 0;
  bool fresh_ = false;    // the state was just entered: its events at time 0 are still due
  bool hasBase_ = false;  // the state has written a pose over the base pose
  Vec3 basePos_, baseScale_{1, 1, 1};
  float baseRot_ = 0;
};

}  // namespace cake
