/*
 * Works out how large objects are and where they can be touched. Sizes start in local units, go
 * through the object's world matrix in boxOf to become axis-aligned boxes, and are then converted
 * to reference screen pixels by View. Interface objects convert from canvas pixels without a
 * camera, while world objects need a View of their world.
 */
#include "platform/Bounds.h"

#include <algorithm>
#include <cmath>

#include "platform/Object.h"
#include "platform/View.h"
#include "platform/World.h"

namespace cake {

namespace {
// Puts each corner through the matrix and keeps the extremes, so a 2 by 2 box turned 45 degrees
// gives one about 2.83 wide. The center is local, so it turns and scales too.
Rect boxOf(const Affine& m, Vec2 center, Vec2 size) {
  Vec2 h{size.x / 2, size.y / 2};
  Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  Rect r{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
  for (Vec2 c : corners) {
    Vec3 p = m.apply({center.x + c.x, center.y + c.y, 0});
    r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
    r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
  }
  return r;
}
}  // namespace

std::optional<Vec2> spriteBaseSize(Object& obj) {
  if (!obj.sprite) return std::nullopt;
  if (obj.sprite->size) return *obj.sprite->size;
  if (obj.isUi() && obj.rect) return obj.rect->size;
  if (obj.sprite->image.empty()) return std::nullopt;
  auto px = obj.world().resources().imageSize(obj.sprite->image, obj.world().log());
  if (!px) return std::nullopt;
  return obj.isUi() ? *px : Vec2{px->x / kPixelsPerUnit, px->y / kPixelsPerUnit};
}

std::optional<Rect> spriteBounds(Object& obj) {
  if (!obj.sprite) return std::nullopt;
  auto size = spriteBaseSize(obj);
  Affine m = obj.worldMatrix();
  // A sprite of unknown size still has a place: a zero-size box at the object's position.
  if (!size) return Rect{{m.tx, m.ty}, {m.tx, m.ty}};
  return boxOf(m, {0, 0}, *size);
}

Rect uiRect(Object& obj) {
  Vec2 size{100, 100};
  if (obj.rect)
    size = obj.rect->size;
  else if (auto s = spriteBaseSize(obj))
    size = *s;
  return boxOf(obj.worldMatrix(), {0, 0}, size);
}

std::optional<Rect> colliderBounds(const Object& obj) {
  if (!obj.collider) return std::nullopt;
  const Collider& c = *obj.collider;
  Vec2 size = c.shape == ColliderShape::Circle ? Vec2{c.radius * 2, c.radius * 2} : c.size;
  return boxOf(obj.worldMatrix(), c.offset, size);
}

namespace {
// Sorts the corners anew, since a conversion that flips y would otherwise leave min and max
// swapped.
Rect spanning(Vec2 a, Vec2 b) {
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}
}  // namespace

Rect screenRect(const Rect& canvasRect) {
  return spanning(View::canvasToScreen(canvasRect.min), View::canvasToScreen(canvasRect.max));
}

std::optional<Rect> touchArea(Object& obj) {
  if (obj.button && obj.button->enabled && obj.isUi()) return screenRect(uiRect(obj));
  if (!obj.collider || !obj.collider->enabled) return std::nullopt;
  Rect c = *colliderBounds(obj);
  View view = View::of(obj.world());
  return spanning(view.worldToScreen({c.min.x, c.min.y, 0}),
                  view.worldToScreen({c.max.x, c.max.y, 0}));
}

// Looks at no enabled flag, so a switched-off button or collider still has a centre.
Vec2 touchCentre(Object& obj) {
  if (obj.isUi()) return View::canvasToScreen(uiRect(obj).center());
  View view = View::of(obj.world());
  auto toScreen = [&](Vec2 w) { return view.worldToScreen({w.x, w.y, 0}); };
  if (auto c = colliderBounds(obj)) return toScreen(c->center());
  if (auto s = spriteBounds(obj)) return toScreen(s->center());
  Vec3 p = obj.position();
  return toScreen({p.x, p.y});
}

}  // namespace cake
