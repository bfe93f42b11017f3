/*
 * Burst emission and motion for a particle buffer. play() only counts bursts; simulate() turns
 * them into particles, then ages, moves and compacts the buffer in the same step.
 */
#include "platform/Particles.h"

#include <algorithm>
#include <cmath>

#include "platform/Random.h"

namespace cake {

int ParticleSystem::getParticles(std::vector<Particle>& out) const {
  out.assign(live_.begin(), live_.end());
  return particleCount();
}

void ParticleSystem::setParticles(const std::vector<Particle>& in, int count) {
  // The smallest of count, records given and cap wins, with negatives read as 0: count 300 of 500
  // records under a cap of 256 copies 256.
  size_t n = std::min({static_cast<size_t>(std::max(count, 0)), in.size(),
                       static_cast<size_t>(std::max(def_.maxParticles, 0))});
  live_.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
}

void ParticleSystem::emit(Vec3 origin, Random& random) {
  size_t cap = static_cast<size_t>(std::max(def_.maxParticles, 0));
  // With a cap of 256, a burst of 100 and three pending, an empty buffer takes 100, 100 and 56.
  for (; pendingBursts_ > 0 && def_.burst > 0 && live_.size() < cap; --pendingBursts_) {
    size_t n = std::min(static_cast<size_t>(std::max(def_.burst, 0)), cap - live_.size());
    for (size_t i = 0; i < n; ++i) {
      float half = def_.spread * 0.5f;
      float radians = (def_.direction + random.range(-half, half)) * 0.017453292519943295f;
      float speed = random.range(def_.speedMin, def_.speedMax);
      Particle p;
      p.position = origin;
      p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed, 0};
      p.startLifetime = p.remainingLifetime = random.range(def_.lifetimeMin, def_.lifetimeMax);
      p.size = random.range(def_.sizeMin, def_.sizeMax);
      p.color = def_.color;
      live_.push_back(p);
    }
  }
  pendingBursts_ = 0;  // a full buffer drops the rest
}

void ParticleSystem::simulate(float dt, Vec3 origin, Random& random) {
  // Pending bursts stay counted; the negated test also turns away NaN.
  if (!(dt > 0)) return;  // paused game time freezes emission too
  emit(origin, random);
  // Age, move and compact in one stable pass; the buffer keeps its capacity.
  size_t kept = 0;
  for (size_t i = 0; i < live_.size(); ++i) {
    Particle& p = live_[i];
    p.remainingLifetime -= dt;
    if (p.remainingLifetime <= 0) continue;
    // Velocity changes first, so this step's move already includes this step's gravity.
    p.velocity.y -= def_.gravity * dt;
    p.position = p.position + p.velocity * dt;
    if (kept != i) live_[kept] = p;
    ++kept;
  }
  live_.resize(kept);
}

}  // namespace cake
