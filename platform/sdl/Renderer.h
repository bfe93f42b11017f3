#pragma once

#include <optional>
#include <vector>

#include "platform/DrawList.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlPtr.h"
#include "platform/sdl/TextureCache.h"

namespace cake {
class Log;
class Resources;
}  // namespace cake

namespace cake::sdl {

/// One draw call as bare SDL is asked to make it, in output pixels.
struct DrawCall {
  SDL_Texture* texture = nullptr;  ///< null: a plain rectangle in the colour
  SDL_FRect dest{};
  SDL_FPoint centre{};  ///< rotation centre, relative to dest's top left
  double angle = 0;     ///< degrees clockwise
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Color colour{255, 255, 255, 255};
  bool clipped = true;  ///< kept inside the reference frame (all but a backdrop)
};

/// Draws a frame's DrawList with an SDL renderer: the reference frame scaled into the largest
/// 1500 x 1000-shaped area of the output; in the bars around it only the backdrop goes on. The same
/// code draws the window and the off-screen screenshot.
class Renderer {
 public:
  /// Draws with renderer (which must outlive this), pictures from the resources, their rasters
  /// kept on disk as rasters says. Without a renderer yet (null), the first frame's pictures can
  /// be prefetched while the window opens.
  Renderer(SDL_Renderer* renderer, Resources& resources, Log& log, RasterCacheDef rasters = {});
  /// Gives the renderer to draw with.
  void attach(SDL_Renderer* renderer);
  /// Rasterises the pictures of list for an output of w x h pixels ahead of drawing it. Needs no
  /// renderer: it may run on another thread while nothing else uses this or the resources.
  void prefetch(const DrawList& list, int w, int h);

  /// Clears the output and draws the list (not presented).
  void draw(const DrawList& list);
  /// Turns the list into draw calls for an output of w x h pixels, making the textures it needs.
  /// The calls' textures stay valid until the next resolve.
  void resolve(const DrawList& list, int w, int h, std::vector<DrawCall>& out);
  /// Makes the draw calls, clipped to the letterboxed area of a w x h output.
  void submit(const std::vector<DrawCall>& calls, int w, int h);
  /// Lets go of the pictures and labels the last frame did not draw (call after the first
  /// frame of a new scene).
  void trim();
  /// Lets go of every picture and label (the graphics device was reset); they are made again.
  void clear();
  /// True while a picture drawn last frame waits to be made sharp at the size it settled at:
  /// a few more frames of the same picture finish it.
  bool sharpening() const { return textures_.sharpening(); }
  /// The picture cache (for checks and benchmarks).
  const TextureCache& textures() const { return textures_; }

  /// Sets the hints every game renderer is made with (smooth scaling of pictures).
  static void setHints();

 private:
  struct LabelSize {
    int px, wrap;
  };
  static std::optional<LabelSize> labelSize(const DrawItem& item, const Letterbox& lb);
  void want(const DrawList& list, const Letterbox& lb);
  bool resolveText(const DrawItem& item, const Letterbox& lb, DrawCall& call);
  void fill(const DrawCall& call);

  SDL_Renderer* renderer_;
  TextureCache textures_;
  Fonts fonts_;
  std::vector<DrawCall> calls_;
};

}  // namespace cake::sdl
