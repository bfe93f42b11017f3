#pragma once

#include <functional>
#include <limits>
#include <string>

#include "platform/DrawList.h"
#include "platform/sdl/Events.h"

namespace cake {
class World;
}

namespace cake::sdl {

class Renderer;
class Window;

/// One frame of the windowed game at a time: the events since the last frame, the world's
/// frame, drawing and presenting. It never waits: the desktop's blocking loop sleeps between
/// frames as nextFrameAt() and wakeAt() say, a browser calls frame() from its per-frame callback.
/// The world, window and renderer are the caller's and must outlive the loop.
class FrameLoop {
 public:
  /// The shortest frame: drawing never runs faster than 60 frames a second.
  static constexpr double kFramePeriod = 1.0 / 60;
  /// The longest frame the world is told of (a stall does not jump the game ahead).
  static constexpr double kMaxFrameSeconds = 0.1;
  /// No deadline: only an event can change what is on screen.
  static constexpr double kNever = std::numeric_limits<double>::infinity();

  /// Plays world in window. The world's first frame has run already (while the window opened):
  /// the first call to frame() draws it as it stands.
  FrameLoop(World& world, Window& window, Renderer& renderer);

  /// Runs one frame at now (seconds on a steady clock). Returns false once the game should end
  /// (the window closed, the game quit, or the world step said so).
  bool frame(double now);
  /// The earliest time (same clock) the next frame may start: the frame cap.
  double nextFrameAt() const { return lastStart_ + kFramePeriod; }
  /// The latest time the next frame should start when no event comes first: nextFrameAt()
  /// while the game runs, later while it stands still, kNever when only input can wake it.
  double wakeAt() const;

  /// Replaces the world's frame by step (given the frame's seconds; false ends the game): a
  /// scripted session plays its driver lines one a frame this way.
  void setWorldStep(std::function<bool(float)> step) { step_ = std::move(step); }
  /// The input and window state (background, closed).
  const Events& events() const { return events_; }
  /// Holds the game in the background from outside SDL (a hidden page), or lets it go on.
  void hold(bool on) { events_.setHeld(on, world_); }

 private:
  void stepWorld(float dt);
  void openNewUrls();
  void present();
  bool over() const;

  World& world_;
  Window& window_;
  Renderer& renderer_;
  DrawList list_;
  Events events_;
  std::function<bool(float)> step_;
  size_t opened_ = 0;
  std::string shown_;
  double lastStart_ = -kNever;
  bool first_ = true;
  bool stepSaidStop_ = false;
};

}  // namespace cake::sdl
