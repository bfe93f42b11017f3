#pragma once

#include <optional>
#include <vector>

#include "platform/DrawList.h"
#include "platform/sdl/Damage.h"
#include "platform/sdl/DrawCall.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlPtr.h"
#include "platform/sdl/TextureCache.h"

namespace cake {
class Log;
class Resources;
}  // namespace cake

namespace cake::sdl {

/// Draws a frame's DrawList with an SDL renderer: the reference frame scaled into the largest
/// 1500 x 1000-shaped area of the output's safe area; in the bars around it only the backdrop
/// goes on. The same code draws the window and the off-screen screenshot.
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

  /// Draws the list (not presented): the whole output, cleared first, or, on an output that
  /// keeps its pixels (setKeepsPixels), only the box where the picture changed since the last
  /// draw.
  void draw(const DrawList& list);
  /// Says whether the output keeps its pixels from one draw to the next (a browser's canvas
  /// that preserves its drawing buffer); off by default, as a window's buffers are swapped.
  void setKeepsPixels(bool on);
  /// Keeps the frame clear of these edges of the output (output pixels; none by default): the
  /// next draw puts it in its new place, the bars drawn anew.
  void setSafeArea(Insets safe);
  /// The next draw covers the whole output (its pixels were lost: the window was exposed).
  void repaint() { damage_.forget(); }
  /// Turns the list into draw calls for an output of w x h pixels, making the textures it needs.
  /// The calls' textures stay valid until the next resolve.
  void resolve(const DrawList& list, int w, int h, std::vector<DrawCall>& out);
  /// Makes the draw calls, clipped to the letterboxed area of a w x h output.
  void submit(const std::vector<DrawCall>& calls, int w, int h);
  /// Makes the draw calls that reach into box (and nothing outside it), clipped as submit does.
  void submitWithin(const std::vector<DrawCall>& calls, int w, int h, const SDL_Rect& box);
  /// Lets go of the pictures and labels the last frame did not draw (call after the first
  /// frame of a new scene).
  void trim();
  /// Lets go of every picture and label (the graphics device was reset); they are made again.
  void clear();
  /// Keeps on disk one of the pictures rasterised in an earlier frame (call once a frame, after
  /// it is shown), so the frame that needed them was not kept waiting for the writes.
  void writeKept() { textures_.writeKept(); }
  /// Keeps on disk every picture still waiting for it, now (the page is about to be left).
  void writeAllKept() { textures_.writeAllKept(); }
  /// True while a picture drawn last frame waits to be made sharp at the size it settled at:
  /// a few more frames of the same picture finish it.
  bool sharpening() const { return textures_.sharpening(); }
  /// True while a picture is drawn from a quick raster whose own is still being made.
  bool sharpeningLater() const { return textures_.sharpeningLater(); }
  /// The picture cache (for checks and benchmarks).
  const TextureCache& textures() const { return textures_; }

  /// Sets the hints every game renderer is made with (smooth scaling of pictures).
  static void setHints();

 private:
  struct LabelSize {
    int px, wrap;
  };
  static std::optional<LabelSize> labelSize(const DrawItem& item, const Letterbox& lb);
  Letterbox frameIn(int w, int h) const;
  void want(const DrawList& list, const Letterbox& lb);
  bool resolveText(const DrawItem& item, const Letterbox& lb, DrawCall& call);
  void fill(const DrawCall& call);
  void clearBox(const SDL_Rect& box, bool whole);

  SDL_Renderer* renderer_;
  TextureCache textures_;
  Fonts fonts_;
  std::vector<DrawCall> calls_;
  Damage damage_;
  Insets safe_;
  bool keepsPixels_ = false;
};

}  // namespace cake::sdl
