#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"

namespace cake {

class World;

/// One collider met by a ray.
struct RayHit {
  ObjectHandle object;
  Vec2 point;
  float distance = 0;  ///< 0 for the collider the ray starts in
};

/// 2D physics on Box2D: every object's collider becomes a fixture kept in step with the
/// object's transform; rays and trigger contacts work on them. Owned by the world.
class Physics {
 public:
  Physics();
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  /// Brings every collider in line with its object (created, moved, resized, removed).
  void sync(World& world);
  /// Syncs, updates contacts and tells both objects' behaviours of every trigger entered.
  void step(World& world);
  /// Every enabled collider along the ray, nearest first, including one the ray starts in.
  std::vector<RayHit> rayCastAll(World& world, Vec2 origin, Vec2 direction,
                                 float maxDistance = std::numeric_limits<float>::infinity());
  /// The colliders containing point p, topmost first (highest sprite order, then newest).
  std::vector<ObjectHandle> pointQuery(World& world, Vec2 p);
  /// Number of live bodies (for benchmarks and tests).
  size_t bodyCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cake
