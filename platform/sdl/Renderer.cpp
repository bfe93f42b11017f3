#include "platform/sdl/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/View.h"

namespace cake::sdl {

namespace {

Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Color colourOf(Color c) {
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// The output pixels an item's picture is made for: its size on the output, or a few for one
// flat colour, which stretched looks the same (a shade over the whole screen and its bars
// would otherwise be the largest picture of all).
Vec2 pictureSize(const DrawItem& item, Vec2 drawn) {
  constexpr float kFlatPixels = 16;
  return item.flat ? Vec2{kFlatPixels, kFlatPixels} : drawn;
}

// The part of r on a w x h output.
SDL_FRect onOutput(SDL_FRect r, int w, int h) {
  float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
  float x1 = std::min(r.x + r.w, float(w)), y1 = std::min(r.y + r.h, float(h));
  return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

// True when some of the call's box, turned about its centre, lies on a w x h output.
bool reaches(const DrawCall& c, int w, int h) {
  SDL_FRect box = c.dest;
  if (c.angle != 0) {
    // Turned, the box stays within its farthest corner's distance of the centre.
    float r = std::hypot(std::max(c.centre.x, c.dest.w - c.centre.x),
                         std::max(c.centre.y, c.dest.h - c.centre.y));
    box = {c.dest.x + c.centre.x - r, c.dest.y + c.centre.y - r, 2 * r, 2 * r};
  }
  return box.x < float(w) && box.y < float(h) && box.x + box.w > 0 && box.y + box.h > 0;
}

SDL_FRect toOutput(const Rect& r, const Letterbox& lb) {
  Vec2 min = lb.toWindow(r.min);
  Vec2 size = r.size() * lb.scale;
  return {min.x, min.y, size.x, size.y};
}

}  // namespace

void Renderer::trim() {
  textures_.trim();
  fonts_.trim();
}

void Renderer::clear() {
  textures_.clear();
  fonts_.clear();
}

void Renderer::setHints() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

Renderer::Renderer(SDL_Renderer* renderer, Resources& resources, Log& log, RasterCacheDef rasters)
    : renderer_(renderer),
      textures_(renderer, resources, log, std::move(rasters)),
      fonts_(renderer, Fonts::find(resources, log), log) {}

void Renderer::attach(SDL_Renderer* renderer) {
  renderer_ = renderer;
  textures_.attach(renderer);
  fonts_.attach(renderer);
}

void Renderer::want(const DrawList& list, const Letterbox& lb) {
  for (const DrawItem& item : list.items()) {
    Vec2 size = pictureSize(item, item.dest.size() * lb.scale);
    if (item.kind == DrawKind::Image) textures_.want(item.image, size.x, size.y);
  }
}

void Renderer::prefetch(const DrawList& list, int w, int h) {
  Letterbox lb = Letterbox::of(static_cast<float>(w), static_cast<float>(h));
  textures_.beginFrame(w, h);
  fonts_.beginFrame();
  want(list, lb);
  textures_.loadWanted();
  for (const DrawItem& item : list.items())
    if (auto size = item.kind == DrawKind::Text ? labelSize(item, lb) : std::nullopt)
      fonts_.prefetch(item.text, size->px, size->wrap, item.align);
}

void Renderer::draw(const DrawList& list) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  resolve(list, w, h, calls_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  submit(calls_, w, h);
}

void Renderer::resolve(const DrawList& list, int w, int h, std::vector<DrawCall>& out) {
  out.clear();
  textures_.beginFrame(w, h);
  fonts_.beginFrame();
  Letterbox lb = Letterbox::of(static_cast<float>(w), static_cast<float>(h));
  if (!(lb.scale > 0)) return;
  // Every picture new to this frame is rasterised together first.
  want(list, lb);
  textures_.rasteriseWanted();
  for (const DrawItem& item : list.items()) {
    DrawCall call;
    call.dest = toOutput(item.dest, lb);
    // A flat colour is the same in any part of it: only what is on the output is drawn.
    if (item.flat && item.rotation == 0) call.dest = onOutput(call.dest, w, h);
    call.centre = {call.dest.w / 2, call.dest.h / 2};
    call.angle = item.rotation;
    call.flip = static_cast<SDL_RendererFlip>((item.flipY ? SDL_FLIP_VERTICAL : 0) |
                                              (item.flipX ? SDL_FLIP_HORIZONTAL : 0));
    call.clipped = !item.beyond;
    call.colour = colourOf(item.tint);
    if (item.kind == DrawKind::Image) {
      Vec2 size = pictureSize(item, {call.dest.w, call.dest.h});
      call.texture = textures_.get(item.image, size.x, size.y);
      if (!call.texture) continue;
    } else if (item.kind == DrawKind::Text && !resolveText(item, lb, call)) {
      continue;
    }
    if (reaches(call, w, h)) out.push_back(call);
  }
}

std::optional<Renderer::LabelSize> Renderer::labelSize(const DrawItem& item, const Letterbox& lb) {
  int px = static_cast<int>(std::lround(item.fontSize * lb.scale));
  if (px < 1 || !(item.scale.x > 0) || !(item.scale.y > 0)) return std::nullopt;
  // The label wraps at its box's width before the object's scale, like the font size.
  int wrap = static_cast<int>(std::lround(item.dest.size().x * lb.scale / item.scale.x));
  return LabelSize{px, wrap};
}

bool Renderer::resolveText(const DrawItem& item, const Letterbox& lb, DrawCall& call) {
  auto size = labelSize(item, lb);
  if (!size) return false;
  Fonts::Label label = fonts_.label(item.text, size->px, size->wrap, item.align);
  if (!label.texture) return false;
  SDL_FRect box = call.dest;
  float w = label.w * item.scale.x, h = label.h * item.scale.y;
  float x = box.x + (box.w - w) / 2;
  if (item.align == TextAlign::Left) x = box.x;
  if (item.align == TextAlign::Right) x = box.x + box.w - w;
  call.texture = label.texture;
  call.dest = {x, box.y + (box.h - h) / 2, w, h};
  call.centre = {box.x + box.w / 2 - x, box.y + box.h / 2 - call.dest.y};
  return true;
}

void Renderer::submit(const std::vector<DrawCall>& calls, int w, int h) {
  Letterbox lb = Letterbox::of(static_cast<float>(w), static_cast<float>(h));
  SDL_Rect clip{static_cast<int>(std::lround(lb.viewport.min.x)),
                static_cast<int>(std::lround(lb.viewport.min.y)),
                static_cast<int>(std::lround(lb.viewport.size().x)),
                static_cast<int>(std::lround(lb.viewport.size().y))};
  bool clipping = false;
  for (const DrawCall& c : calls) {
    if (c.clipped != clipping) {
      clipping = c.clipped;
      SDL_RenderSetClipRect(renderer_, clipping ? &clip : nullptr);
    }
    if (!c.texture) {
      fill(c);
      continue;
    }
    SDL_SetTextureColorMod(c.texture, c.colour.r, c.colour.g, c.colour.b);
    SDL_SetTextureAlphaMod(c.texture, c.colour.a);
    SDL_RenderCopyExF(renderer_, c.texture, nullptr, &c.dest, c.angle, &c.centre, c.flip);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::fill(const DrawCall& c) {
  // A rotated rectangle as two triangles about the rotation centre.
  float rad = static_cast<float>(c.angle) * 0.017453292f;
  float cs = std::cos(rad), sn = std::sin(rad);
  SDL_FPoint pivot{c.dest.x + c.centre.x, c.dest.y + c.centre.y};
  SDL_FPoint corners[4] = {{c.dest.x, c.dest.y},
                           {c.dest.x + c.dest.w, c.dest.y},
                           {c.dest.x + c.dest.w, c.dest.y + c.dest.h},
                           {c.dest.x, c.dest.y + c.dest.h}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    float dx = corners[i].x - pivot.x, dy = corners[i].y - pivot.y;
    v[i].position = {pivot.x + dx * cs - dy * sn, pivot.y + dx * sn + dy * cs};
    v[i].color = c.colour;
    v[i].tex_coord = {0, 0};
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

}  // namespace cake::sdl
