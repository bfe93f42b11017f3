#pragma once

#include <string>

namespace cake {
class World;
}

namespace cake::sdl {

/// How the window opens.
struct WindowOptions {
  int width = 1200;
  int height = 800;
  bool fullscreen = false;
  /// The folder the rasterised pictures are kept in between starts; empty: none kept.
  std::string rasterFolder;
};

/// Opens the window, sound and input and plays the world until the player quits; returns the
/// process exit status. The world is owned by the caller.
int runWindowed(World& world, const WindowOptions& options);

/// Draws the world's current frame off screen (1500 x 1000, software renderer, no display
/// needed) with the same drawing code as the window, and writes it as a PNG. Returns an error
/// text, or empty on success.
std::string screenshot(World& world, const std::string& path);

/// The per-user data folder SDL gives for the game (created if missing), ending in '/'; empty
/// when there is none.
std::string userDataFolder();

/// The per-user folder for the rasterised pictures, ending in '/' (made when first written):
/// $XDG_CACHE_HOME/cakeshop/rasters/, else ~/.cache/cakeshop/rasters/, else the data folder's
/// rasters/; empty when there is none.
std::string rasterCacheFolder();

}  // namespace cake::sdl
