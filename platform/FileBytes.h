#pragma once

#include <optional>
#include <string>

namespace cake {

/// The whole of the file at path, read in one go (a scene file, a picture's SVG); nothing when
/// it cannot be opened or read. The caller owns the bytes.
std::optional<std::string> readFileBytes(const std::string& path);

}  // namespace cake
