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

// A picture's colour through a tint, as the renderer modulates a texture.
SDL_Color tinted(SDL_Color picture, SDL_Color tint) {
  auto mod = [](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); };
  return {mod(picture.r, tint.r), mod(picture.g, tint.g), mod(picture.b, tint.b),
          mod(picture.a, tint.a)};
}

SDL_FRect toOutput(const Rect& r, const Letterbox& lb) {
  Vec2 min = lb.toWindow(r.min);
  Vec2 size = r.size() * lb.scale;
  return {min.x, min.y, size.x, size.y};
}

// The box a call covers on the output: its box turned about its rotation centre.
SDL_FRect turnedBox(const DrawCall& c) {
  float rad = static_cast<float>(c.angle) * 0.017453292f;
  float cs = std::cos(rad), sn = std::sin(rad);
  float hw = (c.dest.w * std::abs(cs) + c.dest.h * std::abs(sn)) / 2;
  float hh = (c.dest.w * std::abs(sn) + c.dest.h * std::abs(cs)) / 2;
  // The box turns about its rotation centre, which need not be its middle.
  float dx = c.dest.w / 2 - c.centre.x, dy = c.dest.h / 2 - c.centre.y;
  float mx = c.dest.x + c.centre.x + dx * cs - dy * sn;
  float my = c.dest.y + c.centre.y + dx * sn + dy * cs;
  return {mx - hw, my - hh, 2 * hw, 2 * hh};
}

// True when some of the call lies on a w x h output.
bool reaches(const DrawCall& c, int w, int h) {
  SDL_FRect box = turnedBox(c);
  return box.x < float(w) && box.y < float(h) && box.x + box.w > 0 && box.y + box.h > 0;
}

// The output pixels a call may touch: its turned box, a pixel wider all round for smoothing,
// within the reference frame when it is clipped there.
SDL_Rect boundsOf(const DrawCall& c, const SDL_Rect& frame) {
  SDL_FRect f = turnedBox(c);
  int x0 = static_cast<int>(std::floor(f.x)) - 1;
  int y0 = static_cast<int>(std::floor(f.y)) - 1;
  int x1 = static_cast<int>(std::ceil(f.x + f.w)) + 1;
  int y1 = static_cast<int>(std::ceil(f.y + f.h)) + 1;
  SDL_Rect box{x0, y0, x1 - x0, y1 - y0}, inside{};
  if (!c.clipped) return box;
  return SDL_IntersectRect(&box, &frame, &inside) ? inside : SDL_Rect{};
}

// The letterboxed frame of an output in whole pixels.
SDL_Rect frameOf(const Letterbox& lb) {
  return {static_cast<int>(std::lround(lb.viewport.min.x)),
          static_cast<int>(std::lround(lb.viewport.min.y)),
          static_cast<int>(std::lround(lb.viewport.size().x)),
          static_cast<int>(std::lround(lb.viewport.size().y))};
}

// What a call shows: its item, and the size of the raster or label it draws (a picture made
// sharp in place keeps its item but changes its pixels).
uint64_t printOf(const DrawItem& item, SDL_Texture* texture) {
  int w = 0, h = 0;
  if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  return DrawList::print(item) ^
         (uint64_t(uint32_t(w)) << 32 | uint32_t(h)) * 0x9E3779B97F4A7C15ull;
}

}  // namespace

void Renderer::setKeepsPixels(bool on) {
  keepsPixels_ = on;
  damage_.forget();
}

void Renderer::setSafeArea(Insets safe) {
  if (safe == safe_) return;
  safe_ = safe;
  // The frame moves: what lay under it and in the bars is drawn again, all of it.
  damage_.forget();
}

Letterbox Renderer::frameIn(int w, int h) const {
  return Letterbox::of(static_cast<float>(w), static_cast<float>(h), safe_);
}

void Renderer::trim() {
  textures_.trim();
  fonts_.trim();
}

void Renderer::clear() {
  damage_.forget();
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
  for (const DrawItem& item : list.items())
    if (item.kind == DrawKind::Image)
      textures_.want(item.image, item.dest.size().x * lb.scale, item.dest.size().y * lb.scale);
}

void Renderer::prefetch(const DrawList& list, int w, int h) {
  Letterbox lb = frameIn(w, h);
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
  SDL_Rect all{0, 0, w, h};
  SDL_Rect box = keepsPixels_ ? damage_.update(calls_, w, h) : all;
  if (SDL_RectEmpty(&box)) return;
  bool whole = SDL_RectEquals(&box, &all);
  clearBox(box, whole);
  submitWithin(calls_, w, h, box);
}

// Black under everything drawn: the whole output, or only the box drawn again (where the old
// picture must go, so nothing blends with it).
void Renderer::clearBox(const SDL_Rect& box, bool whole) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  if (whole) {
    SDL_RenderClear(renderer_);
    return;
  }
  SDL_RenderSetClipRect(renderer_, &box);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer_, &box);
}

void Renderer::resolve(const DrawList& list, int w, int h, std::vector<DrawCall>& out) {
  out.clear();
  textures_.beginFrame(w, h);
  fonts_.beginFrame();
  Letterbox lb = frameIn(w, h);
  if (!(lb.scale > 0)) return;
  // Every picture new to this frame is rasterised together first.
  want(list, lb);
  textures_.rasteriseWanted();
  SDL_Rect frame = frameOf(lb);
  for (const DrawItem& item : list.items()) {
    DrawCall call;
    call.dest = toOutput(item.dest, lb);
    call.centre = {call.dest.w / 2, call.dest.h / 2};
    call.angle = item.rotation;
    call.flip = static_cast<SDL_RendererFlip>((item.flipY ? SDL_FLIP_VERTICAL : 0) |
                                              (item.flipX ? SDL_FLIP_HORIZONTAL : 0));
    call.clipped = !item.beyond;
    call.colour = colourOf(item.tint);
    if (item.kind == DrawKind::Image) {
      if (auto flat = textures_.flatColour(item.image)) {
        call.colour = tinted(*flat, call.colour);
      } else if (!(call.texture = textures_.get(item.image, call.dest.w, call.dest.h))) {
        continue;
      }
    } else if (item.kind == DrawKind::Text && !resolveText(item, lb, call)) {
      continue;
    }
    // A call wholly off the output (a backdrop's mirrored copy in a window of the game's own
    // shape) is not drawn.
    if (!reaches(call, w, h)) continue;
    call.print = printOf(item, call.texture);
    call.bounds = boundsOf(call, frame);
    out.push_back(call);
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
  submitWithin(calls, w, h, {0, 0, w, h});
}

void Renderer::submitWithin(const std::vector<DrawCall>& calls, int w, int h, const SDL_Rect& box) {
  SDL_Rect frame = frameOf(frameIn(w, h));
  SDL_Rect all{0, 0, w, h}, inFrame{};
  bool whole = SDL_RectEquals(&box, &all);
  SDL_IntersectRect(&frame, &box, &inFrame);
  // The clip now: 0 none yet, 1 the frame, 2 the box alone.
  int clipping = 0;
  for (const DrawCall& c : calls) {
    if (!whole && !SDL_HasIntersection(&c.bounds, &box)) continue;
    int want = c.clipped ? 1 : 2;
    if (want != clipping) {
      clipping = want;
      const SDL_Rect* clip = c.clipped ? &inFrame : (whole ? nullptr : &box);
      SDL_RenderSetClipRect(renderer_, clip);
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
