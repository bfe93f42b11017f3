#pragma once

namespace cake {

class Object;

/// What a machine sees when it looks straight down from its own position: the first collider
/// the ray meets (the machine's own tap area, which the ray starts in) and the second (what
/// stands under it).
struct LookDown {
  Object* first = nullptr;
  Object* second = nullptr;
};

/// Casts the machine's downward ray; nothing (both null) when it meets fewer than two colliders.
LookDown lookDown(Object& machine);

}  // namespace cake
