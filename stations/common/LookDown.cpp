/*
 * Resolves the first two hits of the downward ray to objects and returns both or neither, so a
 * caller can test just one pointer.
 */
#include "stations/common/LookDown.h"

#include "platform/World.h"

namespace cake {

LookDown lookDown(Object& machine) {
  World& w = machine.world();
  Vec3 p = machine.position();
  auto hits = w.physics().rayCastAll(w, {p.x, p.y}, {0, -1});
  if (hits.size() < 2) return {};
  Object* first = w.get(hits[0].object);
  Object* second = w.get(hits[1].object);
  if (!first || !second) return {};
  return {first, second};
}

}  // namespace cake
