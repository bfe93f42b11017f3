#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/DrawCall.h"

namespace cake::sdl {

/// Where a frame's picture differs from the one before, so that an output which keeps its
/// pixels from frame to frame (a browser's canvas) is drawn again only there. The calls are
/// compared back to front by their prints: when both frames make as many, each pair that differs
/// damages its old and its new bounds; otherwise all the calls between the first and the last
/// ones the frames share do.
class Damage {
 public:
  /// Compares this frame's calls with the last frame's on an output of w x h pixels and keeps
  /// their prints and bounds for the next frame. Returns the box to draw again, within the
  /// output: empty when nothing changed, the whole output on the first frame, after forget() or
  /// when the output's size changed.
  SDL_Rect update(const std::vector<DrawCall>& now, int w, int h);
  /// The next update returns the whole output: its pixels were lost or are not known.
  void forget() { known_ = false; }

 private:
  struct Seen {
    uint64_t print;
    SDL_Rect bounds;
  };

  std::vector<Seen> last_;
  int w_ = 0, h_ = 0;
  bool known_ = false;
};

}  // namespace cake::sdl
