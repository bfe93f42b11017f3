#pragma once

#include <string>

namespace cake {

class World;

/// Coming back from the background: shows a canvas of the loaded scene, named by the game, and
/// keeps game time standing until a finger lifts, so nothing runs on before the player is back.
/// Without that canvas in the scene the game goes on at once.
class ResumeHold {
 public:
  /// Names the canvas shown on the way back (empty: none).
  void setOverlay(std::string name) { overlay_ = std::move(name); }
  /// Follows the app into and out of the background, before the frame's input; true while game
  /// time stands (in the background, or waiting for the tap).
  bool holds(World& world);
  /// After the frame's input: a finger lifted while waiting ends the wait (that frame still
  /// stands; time runs from the next one).
  void afterInput(World& world);
  /// True while the overlay waits for a tap.
  bool waiting() const { return waiting_; }

 private:
  std::string overlay_;
  bool wasAway_ = false, waiting_ = false;
};

}  // namespace cake
