/*
 * Copies the live particles out each frame, replaces their velocities and writes them back.
 */
#include "stations/serving/CoinParticlesMover.h"

#include "platform/World.h"

namespace cake {

namespace {
constexpr float kGain = 10;
}  // namespace

// A particle aged 0.5 s and 2 units away gets speed 0.5 x 2 x 10 = 10; a newborn one gets 0, so a
// burst starts slowly.
Vec3 CoinParticlesMover::steer(const Particle& particle, Vec3 target) {
  float age = particle.startLifetime - particle.remainingLifetime;
  Vec3 toTarget = target - particle.position;
  return toTarget.normalized() * (age * toTarget.length() * kGain);
}

void CoinParticlesMover::update() {
  Object& self = object();
  Object* target = world().get(Target);
  if (!self.particles || !target) return;
  int count = self.particles->getParticles(particles);
  Vec3 goal = target->position();
  for (Particle& p : particles) p.velocity = steer(p, goal);
  self.particles->setParticles(particles, count);
}

}  // namespace cake
