/*
 * Feeds SDL events into the world one at a time. handle() notes presses, then passes the event by
 * its type to the key, mouse, finger or window handler. Points go from window to reference
 * coordinates before they are pushed as touch phases. Mouse and finger share one pointer slot, so
 * whichever goes down first holds it until it comes up. Lost focus, suspension and the outside
 * hold meet in applyBackground(), which tells the world only of changes.
 */
#include "platform/sdl/Events.h"

#include "platform/World.h"
#include "platform/sdl/Window.h"

namespace cake::sdl {

Vec2 Events::windowSize() const {
  if (!window_) return size_;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_->window(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

// The letterbox is worked out anew for each point from the window's present size, so a resize
// leaves no stale scale behind.
Vec2 Events::toReference(Vec2 window) const {
  Vec2 size = windowSize();
  return Letterbox::of(size.x, size.y, window_ ? window_->safeArea() : Insets{})
      .toReference(window);
}

void Events::setHints() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Android's back button then arrives as SDL_SCANCODE_AC_BACK, which key() reads.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

void Events::handle(const SDL_Event& e, World& world) {
  if (e.type == SDL_FINGERDOWN || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_KEYDOWN)
    pressed_ = true;
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      closed_ = true;
      break;
    // Both steps into the background may arrive; applyBackground() drops the second as no change.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      setBackground(true, world);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setBackground(false, world);
      break;
    case SDL_RENDER_DEVICE_RESET:
      deviceReset_ = true;
      exposed_ = true;
      break;
    case SDL_RENDER_TARGETS_RESET:
      exposed_ = true;
      break;
    case SDL_WINDOWEVENT:
      windowEvent(e.window, world);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      key(e.key, world);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      mouse(e, world);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      finger(e.tfinger, world);
      break;
    default:
      break;
  }
}

void Events::key(const SDL_KeyboardEvent& k, World& world) {
  bool down = k.type == SDL_KEYDOWN;
  SDL_Scancode code = k.keysym.scancode;
  if (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK) {
    world.input().setBack(down);
    return;
  }
  bool altEnter =
      (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) && (k.keysym.mod & KMOD_ALT);
  // Repeats are left out, or holding F11 would flip the window back and forth.
  if (window_ && down && !k.repeat && (code == SDL_SCANCODE_F11 || altEnter))
    window_->toggleFullscreen();
}

void Events::mouse(const SDL_Event& e, World& world) {
  // Touches reach us as finger events; SDL's copies of them as mouse events are dropped.
  if (e.type == SDL_MOUSEMOTION) {
    // Motion counts only while the left button holds the pointer, so a hovering mouse pushes
    // nothing.
    if (e.motion.which == SDL_TOUCH_MOUSEID || pointer_ != Pointer::Mouse) return;
    world.input().push(TouchPhase::Move, toReference({float(e.motion.x), float(e.motion.y)}));
    return;
  }
  const SDL_MouseButtonEvent& b = e.button;
  if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
  Vec2 at = toReference({float(b.x), float(b.y)});
  if (e.type == SDL_MOUSEBUTTONDOWN && pointer_ == Pointer::None) {
    pointer_ = Pointer::Mouse;
    world.input().push(TouchPhase::Down, at);
  } else if (e.type == SDL_MOUSEBUTTONUP && pointer_ == Pointer::Mouse) {
    pointer_ = Pointer::None;
    world.input().push(TouchPhase::Up, at);
  }
}

void Events::finger(const SDL_TouchFingerEvent& f, World& world) {
  // One finger at a time: the first one down is the finger until it comes up.
  Vec2 size = windowSize();
  // SDL gives finger positions as fractions of the window: 0.5 across a window 1200 wide is 600.
  Vec2 at = toReference({f.x * size.x, f.y * size.y});
  if (f.type == SDL_FINGERDOWN) {
    if (pointer_ != Pointer::None) return;
    pointer_ = Pointer::Finger;
    finger_ = f.fingerId;
    world.input().push(TouchPhase::Down, at);
    return;
  }
  // A second finger's moves and release must not drag or end the first one's touch.
  if (pointer_ != Pointer::Finger || f.fingerId != finger_) return;
  if (f.type == SDL_FINGERMOTION) {
    world.input().push(TouchPhase::Move, at);
  } else {
    // A second finger still down does not take over the free slot; that needs a new down event.
    pointer_ = Pointer::None;
    world.input().push(TouchPhase::Up, at);
  }
}

void Events::windowEvent(const SDL_WindowEvent& w, World& world) {
  // The flag is only raised here and stays up until takeExposed(), so several events before a draw
  // cost one repaint.
  exposed_ = exposed_ || w.event == SDL_WINDOWEVENT_EXPOSED ||
             w.event == SDL_WINDOWEVENT_SIZE_CHANGED || w.event == SDL_WINDOWEVENT_SHOWN;
  switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      setBackground(true, world);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      setBackground(false, world);
      break;
    default:
      break;
  }
}

void Events::setBackground(bool on, World& world) {
  systemBackground_ = on;
  applyBackground(world);
}

void Events::setHeld(bool on, World& world) {
  held_ = on;
  applyBackground(world);
}

void Events::applyBackground(World& world) {
  // Either reason is enough. When focus returns during a hold, systemBackground_ is false but
  // held_ keeps the result true, so the world hears nothing until the hold ends.
  bool on = systemBackground_ || held_;
  if (on == background_) return;
  background_ = on;
  // The world pauses the sound with the clock, and resumes both once the player is back.
  world.app().setBackgrounded(on);
}

}  // namespace cake::sdl
