#pragma once

#include <memory>
#include <string>

#include "platform/DrawList.h"
#include "platform/sdl/Frontend.h"
#include "platform/sdl/SdlPtr.h"

namespace cake::sdl {

/// The game's window and its renderer: "Cake Shop", landscape, resizable, sharp on high-DPI
/// displays. Needs SDL's video to be up.
class Window {
 public:
  /// Opens the window; null with the reason in error when it cannot.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);

  /// The SDL window.
  SDL_Window* window() const { return window_.get(); }
  /// Its renderer (accelerated when there is one, else software).
  SDL_Renderer* renderer() const { return renderer_.get(); }
  /// True when presenting waits for the display's refresh.
  bool vsync() const { return vsync_; }
  /// The renderer's name ("opengl", "software", ...).
  const char* rendererName() const { return rendererName_; }
  /// Switches between a window and the whole screen.
  void toggleFullscreen();
  /// Keeps the game's frame clear of these edges of the window (window units: a page's CSS
  /// pixels), where the screen's notch, corners or home bar lie. None by default.
  void setSafeArea(Insets safe) { safe_ = safe; }
  /// The edges the frame keeps clear of, in window units.
  Insets safeArea() const { return safe_; }
  /// The same edges in the renderer's output pixels.
  Insets outputSafeArea() const;
  /// The renderer's output pixels for each window unit across: a page's device pixel ratio
  /// where its canvas holds the device's pixels, else 1.
  float pixelsPerUnit() const;

 private:
  WindowPtr window_;
  RendererPtr renderer_;
  Insets safe_;
  bool vsync_ = false;
  const char* rendererName_ = "";
};

}  // namespace cake::sdl
