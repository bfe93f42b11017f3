#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "platform/World.h"

namespace cake::sdl {

/// One step of a check spread over a page's frames: done once the whole check is made; bad, when
/// not empty, the line to print as the game stops.
struct CheckStep {
  bool done = true;
  std::string bad{};
};

/// How the window opens.
struct WindowOptions {
  int width = 1200;
  int height = 800;
  bool fullscreen = false;
  /// The folder the rasterised pictures are kept in between starts; empty: none kept.
  std::string rasterFolder = {};
  /// A check of the content that a page makes after its first frame, a step a frame from the
  /// next one on, so that neither the first frame nor any other waits for the whole of it; a
  /// step that says the content is bad stops the game. The desktop's start checks before the
  /// window opens and leaves this empty.
  std::function<CheckStep()> checkAfterFirstFrame = {};
};

/// Why the windowed game cannot show itself here, as one line for the player: neither DISPLAY
/// nor WAYLAND_DISPLAY is set and SDL_VIDEODRIVER asks for no driver. Empty when a window may
/// open (and always in a page).
std::string missingDisplay();

/// The same line once SDL's video is up, when SDL fell back on a driver that shows nothing
/// (offscreen, dummy) though SDL_VIDEODRIVER did not ask for it; empty otherwise.
std::string unseenVideoDriver();

/// A game ready to play in a window: its behaviour classes and the world made from them, which
/// refers to them. They go together: the world is let go first.
struct WindowedGame {
  std::unique_ptr<Registry> classes;
  std::unique_ptr<World> world;
};

/// Opens the window, sound and input and plays the game until the player quits; returns the
/// process exit status. Takes the game: a page returns at once and plays on in the browser's
/// frames after main has returned, keeping the game as long as the page.
int runWindowed(WindowedGame game, const WindowOptions& options);

/// The longest a window frame may count for: a stall (a dragged window, a debugger) must not
/// leap the game ahead, but a slow machine's frames (down to 4 a second) count in full, so
/// the clock and the loading bar keep their real rate there.
inline constexpr float kMaxFrameSeconds = 0.25f;

/// The seconds a window frame that began at now (the previous one at last) counts for: the
/// real time between them, at most kMaxFrameSeconds.
float frameSeconds(double now, double last);

/// Draws the world's current frame off screen (width x height pixels, the view letterboxed in
/// them as in a window of that size; software renderer, no display needed) with the same
/// drawing code as the window, and writes it as a PNG. Returns an error text, or empty.
std::string screenshot(World& world, const std::string& path, int width = 1500, int height = 1000);

/// The content files the front end cannot run without (the font), relative to the content
/// folder.
std::vector<std::string> requiredContentFiles();

/// True when the content folder fills after the start (a page's content comes in packs), so a
/// start's check of the pictures on disk would find them missing; the build checks them then.
bool contentComesLater();

/// The per-user data folder SDL gives for the game (created if missing), ending in '/'; empty
/// when there is none.
std::string userDataFolder();

/// The per-user folder for the rasterised pictures, ending in '/' (made when first written):
/// $XDG_CACHE_HOME/cakeshop/rasters/, else ~/.cache/cakeshop/rasters/, else the data folder's
/// rasters/; in a page, the folder the page keeps in IndexedDB; empty when there is none.
std::string rasterCacheFolder();

}  // namespace cake::sdl
