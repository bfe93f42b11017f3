#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"

namespace cake {

class Random;

/// One live particle, simulated in world space.
struct Particle {
  Vec3 position;
  Vec3 velocity;
  float startLifetime = 1;
  float remainingLifetime = 1;
  float size = 0.15f;
  Color color;
};

/// How an emitter throws its particles.
struct EmitterDef {
  int burst = 20;  ///< particles thrown by one play()
  float lifetimeMin = 0.6f, lifetimeMax = 1.0f;
  float speedMin = 1.0f, speedMax = 3.0f;
  float sizeMin = 0.1f, sizeMax = 0.2f;
  float direction = 90;    ///< degrees, 90 is up
  float spread = 360;      ///< full cone width in degrees
  float gravity = 0;       ///< world units per second squared, downwards
  int maxParticles = 256;  ///< the buffer never grows past this
  bool playOnAwake = false;
  std::string image = "Particles/Spark";
  Color color;
};

/// A live particle system. Its buffer is reused: nothing grows in a long session.
class ParticleSystem {
 public:
  ParticleSystem() = default;
  /// Builds a system from its definition, with no live particles.
  explicit ParticleSystem(EmitterDef def) : def_(std::move(def)) {}

  /// Throws one burst at the next simulation step that advances time.
  void play() {
    if (pendingBursts_ < kMaxPendingBursts) pendingBursts_++;
  }
  /// Removes every live particle.
  void clear() { live_.clear(); }
  /// Number of live particles.
  int particleCount() const { return static_cast<int>(live_.size()); }
  /// True while particles fly or a burst waits to be thrown.
  bool busy() const { return !live_.empty() || pendingBursts_ > 0; }
  /// Copies the live particles into out (resized to the count) and returns the count.
  int getParticles(std::vector<Particle>& out) const;
  /// Replaces the live particles with the first count records of in (as many as there are,
  /// and never more than maxParticles).
  void setParticles(const std::vector<Particle>& in, int count);
  /// Read-only view of the live particles.
  const std::vector<Particle>& particles() const { return live_; }
  /// Emits the pending bursts, then ages and moves every particle; the emitter sits at origin
  /// (world). Nothing happens when dt is 0.
  void simulate(float dt, Vec3 origin, Random& random);
  /// The emitter's definition.
  const EmitterDef& def() const { return def_; }

 private:
  // Bursts asked for while paused wait; the buffer cap drops what would not fit anyway.
  static constexpr int kMaxPendingBursts = 1 << 20;
  void emit(Vec3 origin, Random& random);

  EmitterDef def_;
  std::vector<Particle> live_;
  int pendingBursts_ = 0;
};

}  // namespace cake
