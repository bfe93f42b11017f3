#pragma once

#include <SDL2/SDL.h>

#include <utility>

#include "platform/Math.h"

namespace cake {
class World;
}

namespace cake::sdl {

class Window;

/// Turns SDL's events into the game's: the mouse's left button or one touch as the finger,
/// Escape and the back key as the back key, fullscreen keys, going to the background and back,
/// and the end of the app.
class Events {
 public:
  /// Sets the hints that keep SDL from making mouse events of touches and touches of mouse
  /// events (a touch screen and a mouse must not double the finger). Call before SDL_Init.
  static void setHints();

  /// Events of window (which must outlive this). Without a window (tests), input lands on a
  /// window of the size setWindowSize gives, the reference frame's at first.
  explicit Events(Window* window = nullptr) : window_(window) {}
  /// Without a window: the size of the window that input points are in.
  void setWindowSize(Vec2 size) { size_ = size; }

  /// Handles one event for the world shown in the window.
  void handle(const SDL_Event& e, World& world);
  /// True once the window was closed or the system ends the app.
  bool closed() const { return closed_; }
  /// True once the player touched, clicked or pressed a key (a browser lets sound start then).
  bool pressed() const { return pressed_; }
  /// True while the app is in the background.
  bool backgrounded() const { return background_; }
  /// Holds the app in the background from outside SDL (a hidden page), whatever SDL says.
  void setHeld(bool on, World& world);
  /// True once after the graphics device was reset (its textures are gone).
  bool takeDeviceReset() { return std::exchange(deviceReset_, false); }
  /// True once after the window's picture was lost or resized: it must be drawn again.
  bool takeExposed() { return std::exchange(exposed_, false); }
  /// True while the window has lost its pixels and they are not drawn again yet.
  bool exposed() const { return exposed_; }

 private:
  enum class Pointer { None, Mouse, Finger };
  void key(const SDL_KeyboardEvent& k, World& world);
  void mouse(const SDL_Event& e, World& world);
  void finger(const SDL_TouchFingerEvent& f, World& world);
  Vec2 windowSize() const;
  Vec2 toReference(Vec2 window) const;
  void windowEvent(const SDL_WindowEvent& w, World& world);
  void setBackground(bool on, World& world);
  void applyBackground(World& world);

  Window* window_;
  Vec2 size_{1500, 1000};
  Pointer pointer_ = Pointer::None;
  SDL_FingerID finger_ = 0;
  bool closed_ = false;
  bool background_ = false;  // SDL's or the hold's: the app is in the background
  bool systemBackground_ = false;
  bool held_ = false;
  bool pressed_ = false;
  bool deviceReset_ = false;
  bool exposed_ = false;
};

}  // namespace cake::sdl
