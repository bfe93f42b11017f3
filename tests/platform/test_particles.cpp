/*
 * The tests drive a ParticleSystem directly, without a world. play only asks for a burst; simulate
 * emits it at the given origin, ages and moves the particles, and removes the dead. setParticles
 * and getParticles replace and copy out the live particles, which lets a test start from known
 * values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Particles.h"
#include "platform/Random.h"

namespace cake {
namespace {

// Builds a particle with a start lifetime of 1, whatever time remains; fields not set here keep
// their defaults.
Particle particle(float remaining, Vec3 pos, Vec3 vel) {
  Particle p;
  p.position = pos;
  p.velocity = vel;
  p.startLifetime = 1;
  p.remainingLifetime = remaining;
  return p;
}

TEST(Particles, BurstsEmitWithinTheDefinitionAndStopAtMaxParticles) {
  EmitterDef def;
  def.burst = 20;
  def.maxParticles = 30;
  // The spread is the full width of the cone, centred on the direction: 90 with a spread of 60
  // allows angles from 60 to 120 degrees.
  def.direction = 90;
  def.spread = 60;
  def.speedMin = 2, def.speedMax = 3;
  def.lifetimeMin = 5, def.lifetimeMax = 6;
  def.sizeMin = 0.1f, def.sizeMax = 0.2f;
  def.color = {1, 0.5f, 0.25f, 1};
  ParticleSystem ps(def);
  Random random(3);
  const Vec3 origin{1, 2, 0};

  ps.play();
  ps.play();  // 40 asked for, room for 30
  ps.simulate(0.001f, origin, random);
  ASSERT_EQ(ps.particleCount(), 30);
  for (const Particle& p : ps.particles()) {
    float speed = std::hypot(p.velocity.x, p.velocity.y);
    float degrees = std::atan2(p.velocity.y, p.velocity.x) * 57.2957795f;
    EXPECT_GE(speed, 2 - 1e-4f);
    EXPECT_LE(speed, 3 + 1e-4f);
    EXPECT_GE(degrees, 60 - 1e-3f);
    EXPECT_LE(degrees, 120 + 1e-3f);
    EXPECT_GE(p.startLifetime, 5);
    EXPECT_LE(p.startLifetime, 6);
    // New particles already age and move in the step that emits them, so one step of 0.001 s is
    // gone from their lifetime.
    EXPECT_FLOAT_EQ(p.remainingLifetime, p.startLifetime - 0.001f);
    EXPECT_GE(p.size, 0.1f);
    EXPECT_LE(p.size, 0.2f);
    EXPECT_EQ(p.color, def.color);
    EXPECT_NEAR((p.position - origin).length(), speed * 0.001f, 1e-5f);
  }

  ps.play();  // full: the burst is dropped, not kept for later
  ps.simulate(0.001f, origin, random);
  EXPECT_EQ(ps.particleCount(), 30);
  ps.clear();
  ps.simulate(0.001f, origin, random);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST(Particles, AgeingMovesUnderGravityAndRemovesTheDeadInOrder) {
  EmitterDef def;
  def.gravity = 10;
  ParticleSystem ps(def);
  Random random;
  std::vector<Particle> in = {particle(0.05f, {0, 0, 0}, {1, 0, 0}),
                              particle(0.5f, {1, 0, 0}, {0, 2, 0}),
                              particle(0.1f, {2, 0, 0}, {0, 0, 0}),  // ends exactly now
                              particle(0.3f, {3, 0, 0}, {-1, 1, 0})};
  ps.setParticles(in, 4);
  ps.simulate(0.1f, {}, random);
  // The first particle has less time left than the step and the third exactly as much, so both go.
  // The second and fourth remain, in their old order.
  ASSERT_EQ(ps.particleCount(), 2);
  const Particle& a = ps.particles()[0];
  const Particle& b = ps.particles()[1];
  EXPECT_FLOAT_EQ(a.remainingLifetime, 0.4f);
  EXPECT_FLOAT_EQ(a.velocity.y, 1);  // 2 - 10 * 0.1
  EXPECT_FLOAT_EQ(a.position.x, 1);
  // Velocity changes before position: the new speed 1 over 0.1 s gives 0.1, where the old speed of
  // 2 would have given 0.2.
  EXPECT_FLOAT_EQ(a.position.y, 0.1f);
  EXPECT_FLOAT_EQ(b.remainingLifetime, 0.2f);
  EXPECT_FLOAT_EQ(b.position.x, 2.9f);
  EXPECT_FLOAT_EQ(b.velocity.y, 0);
  EXPECT_FLOAT_EQ(b.position.y, 0);
}

TEST(Particles, GetAndSetRoundTripAndClamp) {
  EmitterDef def;
  def.maxParticles = 3;
  ParticleSystem ps(def);
  std::vector<Particle> in = {particle(1, {1, 0, 0}, {}), particle(2, {2, 0, 0}, {}),
                              particle(3, {3, 0, 0}, {}), particle(4, {4, 0, 0}, {})};
  std::vector<Particle> out(10);
  struct Case {
    int count;
    int expected;
  };
  // The count is limited to the range from 0 to maxParticles, so -5 gives 0, and 4 and 99 both
  // give 3.
  for (Case c : {Case{2, 2}, {0, 0}, {-5, 0}, {4, 3}, {99, 3}}) {
    ps.setParticles(in, c.count);
    EXPECT_EQ(ps.getParticles(out), c.expected) << c.count;
    // getParticles also shrinks or grows the vector to the number it returns; it started with 10
    // entries.
    ASSERT_EQ(out.size(), size_t(c.expected));
    for (int i = 0; i < c.expected; ++i)
      EXPECT_FLOAT_EQ(out[size_t(i)].remainingLifetime, in[size_t(i)].remainingLifetime);
  }
  // The count may exceed the list it comes with; an empty list leaves no particles.
  ps.setParticles({}, 5);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST(Particles, ZeroTimeFreezesEverythingIncludingEmission) {
  ParticleSystem ps(EmitterDef{});
  Random random;
  ps.setParticles({particle(0.5f, {1, 1, 0}, {1, 1, 0})}, 1);
  ps.play();
  ps.simulate(0, {}, random);
  ASSERT_EQ(ps.particleCount(), 1);
  EXPECT_FLOAT_EQ(ps.particles()[0].remainingLifetime, 0.5f);
  EXPECT_EQ(ps.particles()[0].position, (Vec3{1, 1, 0}));
  ps.simulate(0.01f, {}, random);  // time runs again: the waiting burst comes out
  EXPECT_EQ(ps.particleCount(), 1 + EmitterDef{}.burst);
}

TEST(Particles, ALongSessionReusesTheBuffer) {
  EmitterDef def;
  def.burst = 16;
  def.maxParticles = 64;
  ParticleSystem ps(def);
  Random random;
  const Particle* buffer = nullptr;
  for (int frame = 0; frame < 2000; ++frame) {
    if (frame % 3 == 0) ps.play();
    ps.simulate(1 / 60.f, {}, random);
    // The first 200 frames give the buffer time to reach its working size. From then on its
    // address must not change, which would reveal a new allocation.
    if (frame == 200) buffer = ps.particles().data();
    if (frame > 200) {
      ASSERT_EQ(ps.particles().data(), buffer) << frame;
    }
    ASSERT_LE(ps.particleCount(), 64);
  }
}

}  // namespace
}  // namespace cake
