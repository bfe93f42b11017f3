#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Particles.h"

namespace cake {

/// Steers the live particles of its object's particle system toward a target object, faster
/// the older and the farther they are, so that a burst gathers on the target.
class CoinParticlesMover : public Behaviour {
 public:
  ObjectHandle Target;              ///< where the particles fly (content)
  std::vector<Particle> particles;  ///< this frame's copy of the live particles

  /// Sets every live particle's velocity toward the target.
  void update() override;

  /// The velocity that sends a particle toward target: direction x (age x distance x 10).
  static Vec3 steer(const Particle& particle, Vec3 target);
};

}  // namespace cake
