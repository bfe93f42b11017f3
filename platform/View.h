#pragma once

#include "platform/Math.h"

namespace cake {

class Object;
class World;

/// The reference screen the game is laid out on: 1500 x 1000 pixels, aspect 1.5.
inline constexpr float kRefWidth = 1500;
inline constexpr float kRefHeight = 1000;

/// Converts between world units, reference screen pixels (origin top left, y down) and canvas
/// pixels (origin at the canvas centre, y up), through the main camera.
class View {
 public:
  /// The view of the world's main camera ("Main Camera"), or the default frame without one.
  static View of(const World& world);
  /// A view centred at (x, y) showing 2 * halfHeight units high at the given aspect.
  View(Vec2 center, float halfHeight, float aspect)
      : c_(center), hh_(halfHeight), aspect_(aspect) {}

  /// The world point under a screen point, at depth z (the game uses 0).
  Vec3 screenToWorld(Vec2 screen, float z = 0) const;
  /// The screen point of a world point.
  Vec2 worldToScreen(Vec3 world) const;
  /// Screen pixels per world unit.
  float pixelsPerUnit() const { return kRefHeight / (2 * hh_); }
  /// Screen point of a canvas point.
  static Vec2 canvasToScreen(Vec2 canvas) {
    return {canvas.x + kRefWidth / 2, kRefHeight / 2 - canvas.y};
  }
  /// Canvas point of a screen point.
  static Vec2 screenToCanvas(Vec2 s) { return {s.x - kRefWidth / 2, kRefHeight / 2 - s.y}; }
  /// The letterboxed viewport: the largest rectangle of that aspect centred in the window, in
  /// window pixels (min is its top-left corner, max its bottom-right). Empty for an empty window.
  static Rect letterbox(float windowW, float windowH, float aspect = 1.5f);

 private:
  Vec2 c_;
  float hh_, aspect_;
};

}  // namespace cake
