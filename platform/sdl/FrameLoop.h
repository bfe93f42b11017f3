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
/// frame, and drawing and presenting when the picture changed. It never waits: the desktop's
/// blocking loop sleeps between frames as nextFrameAt() and wakeAt() say, a browser calls
/// frame() from its per-frame callback. While the world stands still (World::stillFor) the loop
/// neither draws nor asks to wake before input, a timer, a routine wait or an advert needs it.
/// The world, window and renderer are the caller's and must outlive the loop.
class FrameLoop {
 public:
  /// The shortest frame: drawing never runs faster than 60 frames a second.
  static constexpr double kFramePeriod = 1.0 / 60;
  /// No deadline: only an event can change what is on screen.
  static constexpr double kNever = std::numeric_limits<double>::infinity();
  /// Frames run at the full rate after anything happened, before the loop may rest: behaviours
  /// that poll flags follow up on a change within a few frames.
  static constexpr int kSettleFrames = 10;
  /// Frames drawn at most after the picture stopped changing while pictures settle sharp.
  static constexpr int kSharpenFrames = 60;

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

  /// Replaces the world's frame by step (given the frame's seconds) until step answers false:
  /// a scripted session plays its driver lines one a frame this way, then the world runs on.
  void setWorldStep(std::function<bool(float)> step) { step_ = std::move(step); }
  /// The input and window state (background, closed).
  const Events& events() const { return events_; }
  /// True when the last frame drew and presented a picture.
  bool drew() const { return drew_; }
  /// True while the loop rests: nothing moves and the next frame waits for wakeAt() or input.
  bool resting() const { return quietFrames_ >= kSettleFrames; }
  /// Draws every frame, changed or not (for measuring the cost of a whole frame), or only
  /// frames that changed (the default).
  void setDrawEveryFrame(bool on) { everyFrame_ = on; }
  /// Holds the game in the background from outside SDL (a hidden page), or lets it go on.
  void hold(bool on) { events_.setHeld(on, world_); }

 private:
  double catchUp(double since);
  void stepWorld(float dt);
  void openNewUrls();
  void presentIfChanged();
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
  double stillFor_ = 0;
  int quietFrames_ = 0;
  int sinceChange_ = 0;
  uint64_t shownPrint_ = 0;
  Insets shownSafe_;
  bool first_ = true;
  bool drew_ = false;
  bool everyFrame_ = false;
};

}  // namespace cake::sdl
