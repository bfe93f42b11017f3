/*
 * Opens one font file at the sizes asked for and caches the labels rendered with it. render()
 * finds or makes a label without touching the renderer; label() goes through it, then turns the
 * surface into a texture on first use. beginFrame() advances the counter that stamps each use, and
 * both it and trim() drop labels by that stamp.
 */
#include "platform/sdl/Fonts.h"

#include <algorithm>
#include <cstring>

#include "platform/FileBytes.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/sdl/Frontend.h"

namespace cake::sdl {

namespace {
// A label not drawn for this many frames is let go.
constexpr uint64_t kKeepFrames = 120;
// Larger sizes are clamped to this before the cache lookup, so 600 and 900 share one label, whose
// w and h are those of the 512 rendering.
constexpr int kMaxPixels = 512;
#ifdef __EMSCRIPTEN__
constexpr const char* kShipped = Fonts::kPageFont;
#else
constexpr const char* kShipped = Fonts::kFont;
#endif

int wrappedAlign(TextAlign a) {
  switch (a) {
    case TextAlign::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlign::Center:
      break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}
}  // namespace

std::vector<std::string> requiredContentFiles() {
  return {kShipped};
}

Fonts::Session::Session() : ok(TTF_Init() == 0) {}
Fonts::Session::~Session() {
  if (ok) TTF_Quit();
}

std::string Fonts::find(const Resources& resources, Log& log) {
  if (auto file = resources.file(kShipped)) return *file;
  log.error(std::string("font missing: ") + resources.root() + "/" + kShipped +
            "; text is not drawn");
  return {};
}

Fonts::Fonts(SDL_Renderer* renderer, std::string file, Log& log)
    : renderer_(renderer), file_(std::move(file)), log_(log) {
  if (!session_.ok) log_.error(std::string("text is not drawn: ") + TTF_GetError());
  // An empty name is what find() returns after logging the missing font, so it is only marked
  // here.
  failed_ = !session_.ok || file_.empty();
}

TTF_Font* Fonts::font(int px) {
  if (auto it = fonts_.find(px); it != fonts_.end()) return it->second.get();
  // Read once and opened from memory at every size: each glyph loaded is then no file seek.
  if (bytes_.empty()) bytes_ = readFileBytes(file_).value_or(std::string());
  // Gives TTF_GetError below a reason that fits, not one left from an earlier call.
  if (bytes_.empty()) SDL_SetError("the file cannot be read");
  SDL_RWops* rw =
      bytes_.empty() ? nullptr : SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
  // The 1 lets SDL_ttf close rw itself, on failure too; the font goes on reading from bytes_.
  FontPtr f(rw ? TTF_OpenFontRW(rw, 1, px) : nullptr);
  if (!f) {
    log_.error("cannot open font " + file_ + ": " + TTF_GetError());
    // One failed size stops all labels, cached ones included, so the error is not logged again
    // every frame.
    failed_ = true;
    return nullptr;
  }
  return fonts_.emplace(px, std::move(f)).first->second.get();
}

void Fonts::beginFrame() {
  ++frame_;
  // A label last used in frame 100 survives frame 220 (difference 120) and goes in frame 221.
  std::erase_if(labels_, [&](const auto& kv) { return frame_ - kv.second.lastUsed > kKeepFrames; });
}

void Fonts::trim() {
  std::erase_if(labels_, [&](const auto& kv) { return kv.second.lastUsed != frame_; });
}

Fonts::Cached* Fonts::render(std::string_view text, int px, int wrap, TextAlign align) {
  if (failed_ || text.empty() || px <= 0) return nullptr;
  px = std::min(px, kMaxPixels);
  // A negative width would turn huge in the cast to Uint32 below.
  wrap = std::max(wrap, 0);
  int a = wrappedAlign(align);
  // The three integers fill a fixed number of bytes at the end, so keys match only when text,
  // size, width and alignment all do.
  key_.assign(text);
  key_.push_back('\0');
  for (int v : {px, wrap, a}) key_.append(reinterpret_cast<const char*>(&v), sizeof v);
  if (auto it = labels_.find(key_); it != labels_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* f = font(px);
  if (!f) return nullptr;
  // The font is shared by all labels of its size, so the last label's alignment would otherwise
  // stick.
  TTF_SetFontWrappedAlign(f, a);
  // SDL_ttf needs a terminated string, which a string_view does not promise.
  std::string line(text);
  SurfacePtr s(TTF_RenderUTF8_Blended_Wrapped(f, line.c_str(), SDL_Color{255, 255, 255, 255},
                                              static_cast<Uint32>(wrap)));
  if (!s) return nullptr;
  int w = s->w, h = s->h;
  // An unordered_map keeps its elements in place when it grows, so the pointer holds until the
  // entry is erased.
  return &labels_.emplace(key_, Cached{std::move(s), nullptr, w, h, frame_}).first->second;
}

void Fonts::prefetch(std::string_view text, int px, int wrap, TextAlign align) {
  render(text, px, wrap, align);
}

Fonts::Label Fonts::label(std::string_view text, int px, int wrap, TextAlign align) {
  if (!renderer_) return {};
  Cached* c = render(text, px, wrap, align);
  if (!c) return {};
  if (!c->texture && c->surface) {
    c->texture.reset(SDL_CreateTextureFromSurface(renderer_, c->surface.get()));
    c->surface.reset();
    if (c->texture) SDL_SetTextureBlendMode(c->texture.get(), SDL_BLENDMODE_BLEND);
  }
  if (!c->texture) return {};
  return {c->texture.get(), c->w, c->h};
}

}  // namespace cake::sdl
