#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/Handle.h"
#include "platform/Math.h"

namespace cake {

class Behaviour;
class Object;
class World;

/// Calls fn on each enabled behaviour of the object, in the order they were added, as long as
/// the object lives and is active in the hierarchy. Safe when a callback removes behaviours or
/// destroys objects: the object and each behaviour are looked up again before every call.
void forEachEnabledBehaviour(World& world, ObjectHandle object,
                             const std::function<void(Behaviour&)>& fn);

/// A touch phase: the one finger going down, moving or coming up.
enum class TouchPhase { Down, Move, Up };

/// The one finger and the back key. Front ends and the driver push events; each frame the
/// world dispatches them: on-screen buttons first (topmost canvas element), then the world
/// collider under the finger.
class Input {
 public:
  /// Queues a touch event at a screen point (reference pixels, origin top left).
  void push(TouchPhase phase, Vec2 screen);
  /// Sets whether the back key is held. A press counts as held until the end of the next frame,
  /// even when the key comes up again before that frame runs (a short tap).
  void setBack(bool held) {
    back_ = held;
    if (held) backSeen_ = true;
  }
  /// True while the back key is held, or when it went down since the last frame ended.
  bool backHeld() const { return back_ || backSeen_; }
  /// Ends the frame for the back key: a press released before now stops counting as held.
  void endFrame() { backSeen_ = false; }
  /// The multi-touch switch (the game keeps it off; one finger is all it reads).
  void setMultiTouch(bool on) { multiTouch_ = on; }
  /// The multi-touch switch.
  bool multiTouch() const { return multiTouch_; }
  /// Dispatches queued events and the held-touch drag; called once per frame by the world.
  void process(World& world);
  /// Name of the object or button that took the last touch-down or up this frame, if any.
  const std::optional<std::string>& lastHit() const { return lastHit_; }
  /// Clears lastHit (the driver does before each op).
  void clearLastHit() { lastHit_.reset(); }
  /// True when a finger came up in this frame's events.
  bool liftedThisFrame() const { return upThisFrame_; }
  /// True while a finger is down.
  bool touching() const { return down_; }
  /// True while input waits to be dispatched or is held (a finger or the back key): the next
  /// frame may act on it.
  bool busy() const { return !queue_.empty() || down_ || back_ || backSeen_; }
  /// Where the finger is (screen, reference pixels).
  Vec2 position() const { return pos_; }
  /// The button (or blocking panel) the held finger went down on, if any.
  ObjectHandle pressedElement() const { return pressedUi_; }

 private:
  struct Event {
    TouchPhase phase;
    Vec2 screen;
  };
  void handle(World& world, const Event& e);
  void touchDown(World& world, Vec2 screen);
  void touchUp(World& world, Vec2 screen);
  void click(World& world, Object& element, Vec2 screen);
  void drag(World& world);
  std::deque<Event> queue_;
  bool back_ = false, backSeen_ = false, multiTouch_ = false, down_ = false;
  Vec2 pos_;
  ObjectHandle pressedUi_;      // the button or blocking panel the finger went down on
  ObjectHandle pressedObject_;  // the world collider the finger went down on
  bool downThisFrame_ = false;  // no drag in the frame the finger lands
  bool upThisFrame_ = false;
  std::optional<std::string> lastHit_;
};

}  // namespace cake
