#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/Math.h"

namespace cake {

class Log;

/// Finds content files by resource path and knows every image's own size in pixels, the same
/// with or without a window. Paths that leave the content folder are refused.
class Resources {
 public:
  /// Serves the content folder at root.
  explicit Resources(std::string root) : root_(std::move(root)) {}

  /// The content folder.
  const std::string& root() const { return root_; }
  /// The file of an image resource path ("CakeMaking/Machines/L1" -> root/images/....svg or
  /// .png), or nothing when the path is unsafe or no file exists.
  std::optional<std::string> imageFile(const std::string& resourcePath) const;
  /// The file at a path relative to the content folder ("fonts/Game.ttf"), or nothing when the
  /// path is unsafe or no file exists.
  std::optional<std::string> file(const std::string& relative) const;
  /// The file of a sound clip path ("sounds/Press.wav"), else of the same clip in Ogg Vorbis
  /// ("sounds/Press.ogg", as the page ships it), or nothing.
  std::optional<std::string> soundFile(const std::string& clip) const;
  /// The image's own size in pixels; nothing (logged once per path) when it is missing.
  std::optional<Vec2> imageSize(const std::string& resourcePath, Log& log);
  /// True when a relative path stays inside the content folder (no "..", not absolute).
  static bool safeRelative(const std::string& path);
  /// Reads an SVG's or PNG's pixel size from its file; nothing when unreadable.
  static std::optional<Vec2> readImageSize(const std::string& file);

 private:
  std::string root_;
  std::unordered_map<std::string, std::optional<Vec2>> sizes_;
};

/// World units per image pixel at scale 1.
inline constexpr float kPixelsPerUnit = 100;

}  // namespace cake
