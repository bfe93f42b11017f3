#pragma once

#include "platform/Handle.h"

namespace cake {

class World;

/// A content reference to the behaviour of type T on an object (e.g. a machine's controller).
/// Weak: resolving it after the object or behaviour is gone gives null.
template <class T>
struct Ref {
  ObjectHandle object;
  /// The behaviour, or null.
  T* get(const World& world) const;
};

}  // namespace cake
