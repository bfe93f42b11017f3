/*
 * Checks the coin burst's steering one frame at a time. Each test fills the burst object's emitter
 * with particles by hand, calls the mover's update once and reads the particles back. The expected
 * velocity is the vector from particle to target, times the seconds lived, times 10, so a coin
 * starts at rest and pulls harder as it ages.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "stations/serving/CoinParticlesMover.h"
#include "tests/serving/ServingTestWorld.h"

using namespace cake;
using cake::test::ServingWorld;

namespace {

struct SteerCase {
  float lived;  // seconds the particle has lived
  Vec3 from, target;
  Vec3 velocity;
};

std::ostream& operator<<(std::ostream& os, const SteerCase& c) {
  return os << "lived " << c.lived << " s, " << (c.target - c.from).length() << " away";
}

// A burst object with one live particle and a target, steered for one frame.
struct Burst {
  // Declared first because target and burst are created in this world while the members
  // initialise.
  ServingWorld w;
  Object& target = w->create("Counter");
  Object& burst = w->create("Burst");
  CoinParticlesMover* mover = nullptr;

  Burst() {
    burst.particles.emplace(EmitterDef{});
    mover = &burst.add<CoinParticlesMover>();
    mover->Target = target.handle();
  }
  void put(const std::vector<Particle>& live) {
    burst.particles->setParticles(live, static_cast<int>(live.size()));
  }
};

class CoinSteering : public ::testing::TestWithParam<SteerCase> {};

TEST_P(CoinSteering, SendsEachParticleTowardTheTarget) {
  const SteerCase& c = GetParam();
  Burst b;
  b.target.setPosition(c.target);
  Particle p;
  p.position = c.from;
  p.velocity = {5, -5, 0};  // whatever the system gave it is replaced
  p.startLifetime = 1.5f;
  // Age is start minus remaining lifetime. With a start of 1.5 an age in seconds and a share of
  // the lifetime give different speeds, so a mix-up shows.
  p.remainingLifetime = 1.5f - c.lived;
  b.put({p});
  b.mover->update();
  ASSERT_EQ(b.burst.particles->particleCount(), 1);
  Vec3 v = b.burst.particles->particles()[0].velocity;
  EXPECT_NEAR(v.x, c.velocity.x, 1e-4f);
  EXPECT_NEAR(v.y, c.velocity.y, 1e-4f);
  EXPECT_NEAR(v.z, c.velocity.z, 1e-4f);
}

// For example, 0.25 s lived and 4 units straight down gives 0.25 * -4 * 10 = -10 in y.
INSTANTIATE_TEST_SUITE_P(
    Coins, CoinSteering,
    ::testing::Values(SteerCase{0, {2, 0, 0}, {0, 0, 0}, {0, 0, 0}},          // first frame
                      SteerCase{0.5f, {1, 1, 0}, {1, 1, 0}, {0, 0, 0}},       // at the target
                      SteerCase{0.5f, {0, 0, 0}, {2, 0, 0}, {10, 0, 0}},      // the printed case
                      SteerCase{1, {0, 0, 0}, {1.8f, 2.4f, 0}, {18, 24, 0}},  // 3 units away
                      SteerCase{0.25f, {-1, 3, 0}, {-1, -1, 0}, {0, -10, 0}}));

TEST(Coins, SteeringWithoutLiveParticlesChangesNothing) {
  Burst b;
  b.mover->update();
  EXPECT_EQ(b.burst.particles->particleCount(), 0);
  EXPECT_TRUE(b.mover->particles.empty());
}

TEST(Coins, EveryLiveParticleIsSteeredAndKept) {
  Burst b;
  b.target.setPosition({0, 2, 0});
  std::vector<Particle> live(3);
  for (size_t i = 0; i < live.size(); ++i) {
    live[i].position = {float(i), 0, 0};
    live[i].remainingLifetime = 0.5f;  // lived 0.5 of 1 second
  }
  b.put(live);
  b.mover->update();
  ASSERT_EQ(b.burst.particles->particleCount(), 3);
  // The first particle is 2 units from the target, so its speed must be 0.5 * 2 * 10 = 10.
  for (const Particle& p : b.burst.particles->particles()) {
    Vec3 to = Vec3{0, 2, 0} - p.position;
    EXPECT_NEAR(p.velocity.length(), 0.5f * to.length() * 10, 1e-4f);
  }
}

}  // namespace
