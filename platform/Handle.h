#pragma once

#include <cstdint>
#include <functional>

namespace cake {

/// A weak handle to a scene object: it never dangles; resolving it after the object is
/// destroyed gives nothing. The world owns every object.
struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 means "no object"

  /// True when the handle names an object (alive or not).
  explicit operator bool() const { return generation != 0; }
  friend bool operator==(ObjectHandle, ObjectHandle) = default;
};

/// A weak handle to one behaviour: its object and its serial number within the world.
struct BehaviourHandle {
  ObjectHandle object;
  uint64_t serial = 0;
  explicit operator bool() const { return serial != 0; }
  friend bool operator==(BehaviourHandle, BehaviourHandle) = default;
};

}  // namespace cake

template <>
struct std::hash<cake::ObjectHandle> {
  size_t operator()(cake::ObjectHandle h) const noexcept {
    // Folded through 64 bits so that a 32-bit size_t (the browser's) keeps the generation too.
    uint64_t v = (uint64_t(h.generation) << 32) | h.index;
    return size_t(v ^ ((v >> 32) * 0x9E3779B9u));
  }
};
