#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>

namespace cake {

/// The whole of the file at path, read in one go (a scene file, a picture's SVG, a settings
/// file), or only its first limit bytes; nothing when it cannot be opened or read. The caller
/// owns the bytes.
std::optional<std::string> readFileBytes(
    const std::string& path, std::size_t limit = std::numeric_limits<std::size_t>::max());

}  // namespace cake
