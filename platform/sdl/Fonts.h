#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Components.h"
#include "platform/sdl/SdlPtr.h"

namespace cake {
class Log;
class Resources;
}  // namespace cake

namespace cake::sdl {

/// The game's font and its rendered labels, for one renderer. Labels are rendered white and
/// coloured when drawn, cached per (text, pixel size, wrap width, alignment) while they are used.
class Fonts {
 public:
  /// The rounded font the game is drawn with, shipped in the content folder.
  static constexpr const char* kFont = "fonts/Comfortaa-Bold.ttf";
  /// The page's copy of it, cut to the glyphs the game's texts use and renamed, as the font's
  /// licence asks of a changed copy (tools/web/webcontent.py makes it).
  static constexpr const char* kPageFont = "fonts/CakeShopText.ttf";

  /// The font's file in the content folder (the page's copy in a page); a missing font is an error
  /// in the log naming it, and empty (labels are then not drawn).
  static std::string find(const Resources& resources, Log& log);

  /// Renders labels for renderer (which must outlive this) with the font file.
  Fonts(SDL_Renderer* renderer, std::string file, Log& log);
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  /// Gives the labels their renderer (when it came after the fonts).
  void attach(SDL_Renderer* renderer) { renderer_ = renderer; }
  /// A rendered label: a white texture of w x h pixels owned by the cache, valid until the next
  /// beginFrame; null when there is no font or the text cannot be rendered.
  struct Label {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  /// The label of text at px pixels, wrapped at wrap pixels (0: only at line breaks).
  Label label(std::string_view text, int px, int wrap, TextAlign align);
  /// Renders a label ahead of drawing it; needs no renderer, so it may run on another thread
  /// while nothing else uses the fonts.
  void prefetch(std::string_view text, int px, int wrap, TextAlign align);
  /// Starts a frame; forgets labels unused for a while (a counter's old values).
  void beginFrame();
  /// Forgets every label not drawn this frame.
  void trim();
  /// Forgets every label (the graphics device was reset).
  void clear() { labels_.clear(); }

 private:
  // Keeps SDL_ttf up for as long as the fonts and labels live (declared first, freed last).
  struct Session {
    bool ok;
    Session();
    ~Session();
  };
  struct Cached {
    SurfacePtr surface;  // rendered ahead, not yet a texture
    TexturePtr texture;
    int w, h;
    uint64_t lastUsed;
  };
  TTF_Font* font(int px);
  Cached* render(std::string_view text, int px, int wrap, TextAlign align);

  Session session_;
  SDL_Renderer* renderer_;
  std::string file_;
  Log& log_;
  std::string bytes_;  // the font file, read at the first size asked; outlives fonts_
  std::unordered_map<int, FontPtr> fonts_;
  std::unordered_map<std::string, Cached> labels_;
  std::string key_;  // scratch
  uint64_t frame_ = 0;
  bool failed_ = false;
};

}  // namespace cake::sdl
