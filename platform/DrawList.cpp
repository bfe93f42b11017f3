#include "platform/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/Bounds.h"
#include "platform/Object.h"
#include "platform/World.h"

namespace cake {

namespace {

// A held button is drawn darker; a button that does nothing is drawn dimmed, but solid: what
// lies behind it must not show through a locked tile or a switched-off arrow.
constexpr Color kPressedLook{0.78f, 0.78f, 0.78f, 1};
constexpr Color kDimmedLook{0.6f, 0.6f, 0.6f, 1};

Color operator*(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Rect boxAround(Vec2 centre, Vec2 size) {
  Vec2 half = size * 0.5f;
  return {centre - half, centre + half};
}

// True when a box, however it is rotated, may show on the reference frame.
bool mayShow(const Rect& box) {
  Vec2 c = box.center();
  Vec2 s = box.size();
  float r = 0.5f * std::sqrt(s.x * s.x + s.y * s.y);
  return c.x + r >= 0 && c.x - r <= kRefWidth && c.y + r >= 0 && c.y - r <= kRefHeight;
}

Vec2 absScale(const Affine& m) {
  Vec3 s = m.scale();
  return {std::fabs(s.x), std::fabs(s.y)};
}

bool isCanvasRoot(const Object& obj) {
  if (!obj.canvas) return false;
  for (const Object* p = obj.parent(); p; p = p->parent())
    if (p->canvas) return false;
  return true;
}

// The look a button gives itself and what lies under it.
Color buttonLook(Object& element, World& world) {
  if (!element.button) return {};
  if (!element.button->interactable) return kDimmedLook;
  const Input& input = world.input();
  // Pressed while the finger that went down on this button is held over it.
  if (element.button->enabled && input.touching() && input.pressedElement() == element.handle() &&
      uiRect(element).contains(View::screenToCanvas(input.position())))
    return kPressedLook;
  return {};
}

}  // namespace

void DrawList::add(const DrawItem& item) {
  Vec2 size = item.dest.size();
  // A picture shrunk to nothing (a pop-in at its start) or off the frame draws nothing.
  if (item.kind != DrawKind::Text &&
      (!(size.x > 0) || !(size.y > 0) || (!item.beyond && !mayShow(item.dest))))
    return;
  items_.push_back(item);
}

void DrawList::build(World& world) {
  items_.clear();
  world_.clear();
  canvases_.clear();
  emitters_.clear();
  std::vector<Object*> all = world.objects();
  for (size_t i = 0; i < all.size(); ++i) {
    Object& o = *all[i];
    if (!o.activeInHierarchy()) continue;
    if (isCanvasRoot(o)) {
      canvases_.push_back({o.canvas->order, i, &o});
    } else if (!o.isUi()) {
      if (o.sprite || o.text) world_.push_back({o.sprite ? o.sprite->order : 0, i, &o});
      if (o.particles && o.particles->particleCount() > 0) emitters_.push_back(&o);
    }
  }
  auto byOrder = [](const Ranked& a, const Ranked& b) {
    return a.order != b.order ? a.order < b.order : a.creation < b.creation;
  };
  std::sort(world_.begin(), world_.end(), byOrder);
  std::sort(canvases_.begin(), canvases_.end(), byOrder);

  View view = View::of(world);
  for (const Ranked& r : world_) addWorldObject(*r.object, view);
  for (Object* e : emitters_) addParticles(*e, view);
  for (const Ranked& r : canvases_) addCanvasTree(*r.object, Color{}, world);
}

void DrawList::addWorldObject(Object& obj, const View& view) {
  Affine m = obj.worldMatrix();
  // Pixels per unit along each screen axis (the same for a camera of the reference aspect).
  Vec2 ppu{view.worldToScreen({1, 0, 0}).x - view.worldToScreen({0, 0, 0}).x, view.pixelsPerUnit()};
  Placement at{view.worldToScreen({m.tx, m.ty, 0}), ppu, ppu.y / kPixelsPerUnit, m};
  size_t first = items_.size();
  addObject(obj, at, Color{}, false);
  if (obj.sprite && obj.sprite->extend && items_.size() > first) extendBackdrop(first);
}

// The backdrop and its eight mirror images around it: enough for a screen up to three times
// as wide (or tall) as the reference frame. Mirrored copies meet the original edge to edge
// without a seam, and nothing is stretched.
void DrawList::extendBackdrop(size_t index) {
  items_[index].beyond = true;
  const DrawItem original = items_[index];
  Vec2 size = original.dest.size();
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx == 0 && dy == 0) continue;
      DrawItem copy = original;
      copy.flipX = original.flipX != (dx != 0);
      copy.flipY = original.flipY != (dy != 0);
      Vec2 shift{dx * size.x, dy * size.y};
      copy.dest = {original.dest.min + shift, original.dest.max + shift};
      add(copy);
    }
  }
}

// A shade over the screen reaches into the bars as well: grown to three times its size about
// its centre (a flat colour shows no stretch), so a popup's dimming covers the whole screen.
void DrawList::extendShade(size_t index) {
  DrawItem& shade = items_[index];
  Vec2 size = shade.dest.size();
  shade.dest = {shade.dest.min - size, shade.dest.max + size};
  shade.beyond = true;
}

void DrawList::addObject(Object& obj, const Placement& at, Color look, bool ui) {
  Vec2 scale = absScale(at.matrix);
  DrawItem item;
  item.rotation = -at.matrix.rotationDegrees();
  item.flipY = at.matrix.scale().y < 0;
  const Sprite* sprite = obj.sprite ? &*obj.sprite : nullptr;
  // An interface element without a picture is a plain panel of its colour.
  if (sprite && sprite->tint.a > 0 && (ui || !sprite->image.empty())) {
    if (auto base = spriteBaseSize(obj)) {
      item.kind = sprite->image.empty() ? DrawKind::Fill : DrawKind::Image;
      item.image = sprite->image;
      item.tint = sprite->tint * look;
      item.dest = boxAround(
          at.centre, {base->x * scale.x * at.spriteUnit.x, base->y * scale.y * at.spriteUnit.y});
      add(item);
    }
  }
  if (obj.text && !obj.text->text.empty() && obj.text->color.a > 0) {
    item.kind = DrawKind::Text;
    item.image = {};
    item.text = obj.text->text;
    item.fontSize = obj.text->size * at.textUnit;
    item.align = obj.text->align;
    item.scale = scale;
    item.tint = obj.text->color * look;
    Vec2 box = obj.rect ? obj.rect->size * at.textUnit : Vec2{};
    item.dest = boxAround(at.centre, {box.x * scale.x, box.y * scale.y});
    add(item);
  }
}

float drawnFontSize(const Object& obj, const View& view) {
  if (!obj.text || obj.text->text.empty() || !(obj.text->color.a > 0)) return 0;
  float unit = obj.isUi() ? 1 : view.pixelsPerUnit() / kPixelsPerUnit;
  return obj.text->size * unit * absScale(obj.worldMatrix()).y;
}

void DrawList::addParticles(Object& emitter, const View& view) {
  const ParticleSystem& system = *emitter.particles;
  DrawItem item;
  item.image = system.def().image;
  for (const Particle& p : system.particles()) {
    float life = p.startLifetime > 0 ? p.remainingLifetime / p.startLifetime : 0;
    item.tint = p.color;
    item.tint.a *= std::clamp(life, 0.0f, 1.0f);
    if (!(item.tint.a > 0)) continue;
    float side = p.size * view.pixelsPerUnit();
    item.dest = boxAround(view.worldToScreen(p.position), {side, side});
    add(item);
  }
}

void DrawList::addCanvasTree(Object& element, Color look, World& world) {
  if (!element.activeSelf()) return;
  look = look * buttonLook(element, world);
  Affine m = element.worldMatrix();
  size_t first = items_.size();
  addObject(element, Placement{View::canvasToScreen({m.tx, m.ty}), {1, 1}, 1, m}, look, true);
  if (element.sprite && element.sprite->extend && items_.size() > first) extendShade(first);
  for (int i = 0; i < element.childCount(); ++i)
    if (Object* c = element.child(i)) addCanvasTree(*c, look, world);
}

namespace {

// FNV-1a over the bytes of each field.
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void value(const T& v) {
    bytes(&v, sizeof v);
  }
  void text(std::string_view s) {
    value(s.size());
    bytes(s.data(), s.size());
  }
};

}  // namespace

uint64_t DrawList::print(const DrawItem& i) {
  Fnv f;
  f.value(i.kind);
  f.text(i.image);
  f.text(i.text);
  f.value(i.fontSize);
  f.value(i.align);
  f.value(i.scale.x), f.value(i.scale.y);
  f.value(i.dest.min.x), f.value(i.dest.min.y), f.value(i.dest.max.x), f.value(i.dest.max.y);
  f.value(i.rotation);
  f.value(i.flipY);
  f.value(i.flipX);
  f.value(i.beyond);
  f.value(i.tint.r), f.value(i.tint.g), f.value(i.tint.b), f.value(i.tint.a);
  return f.h;
}

uint64_t DrawList::fingerprint() const {
  Fnv f;
  for (const DrawItem& i : items_) f.value(print(i));
  f.value(items_.size());
  return f.h;
}

Letterbox Letterbox::of(float w, float h, Insets safe) {
  Letterbox lb;
  // A negative (or not-a-number) inset is none.
  auto side = [](float v) { return v > 0 ? v : 0.0f; };
  Vec2 origin{side(safe.left), side(safe.top)};
  Rect inside = View::letterbox(w - origin.x - side(safe.right), h - origin.y - side(safe.bottom),
                                kRefWidth / kRefHeight);
  lb.viewport = {inside.min + origin, inside.max + origin};
  lb.scale = lb.viewport.size().x / kRefWidth;
  return lb;
}

Vec2 Letterbox::toReference(Vec2 window) const {
  if (!(scale > 0)) return {};
  Vec2 d = window - viewport.min;
  return {d.x / scale, d.y / scale};
}

}  // namespace cake
