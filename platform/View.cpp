#include "platform/View.h"

#include "platform/Object.h"
#include "platform/World.h"

namespace cake {

namespace {

// The frame the scenes are laid out for, used when a scene has no camera.
constexpr float kDefaultHalfHeight = 3;
constexpr float kDefaultAspect = 1.5f;

}  // namespace

View View::of(const World& world) {
  const Object* cam = world.mainCamera();
  if (!cam || !cam->camera) return View({0, 0}, kDefaultHalfHeight, kDefaultAspect);
  Vec3 p = cam->position();
  // A camera with a degenerate frame would divide by zero: fall back on the default frame.
  float hh = cam->camera->orthoSize > 0 ? cam->camera->orthoSize : kDefaultHalfHeight;
  float aspect = cam->camera->aspect > 0 ? cam->camera->aspect : kDefaultAspect;
  return View({p.x, p.y}, hh, aspect);
}

Vec3 View::screenToWorld(Vec2 screen, float z) const {
  // The camera's full width maps onto the reference width, its height onto the reference height.
  float unitsPerPixelX = 2 * hh_ * aspect_ / kRefWidth;
  float unitsPerPixelY = 2 * hh_ / kRefHeight;
  return {c_.x + (screen.x - kRefWidth / 2) * unitsPerPixelX,
          c_.y - (screen.y - kRefHeight / 2) * unitsPerPixelY, z};
}

Vec2 View::worldToScreen(Vec3 world) const {
  float pixelsPerUnitX = kRefWidth / (2 * hh_ * aspect_);
  return {kRefWidth / 2 + (world.x - c_.x) * pixelsPerUnitX,
          kRefHeight / 2 - (world.y - c_.y) * pixelsPerUnit()};
}

Rect View::letterbox(float windowW, float windowH, float aspect) {
  if (!(windowW > 0) || !(windowH > 0) || !(aspect > 0)) return {};
  float w = windowW, h = windowH;
  if (windowW > windowH * aspect)
    w = windowH * aspect;  // too wide: bars left and right
  else
    h = windowW / aspect;  // too tall: bars above and below
  float x = (windowW - w) / 2, y = (windowH - h) / 2;
  return {{x, y}, {x + w, y + h}};
}

}  // namespace cake
