// One frame's cost against the number of live objects: behaviour updates, motions, physics
// sync, a few ray casts and name look-ups. The cost should grow linearly with the count, and a
// look-up by name should not grow at all.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Registry.h"
#include "platform/TempFolder.h"
#include "platform/Tween.h"
#include "platform/World.h"

using namespace cake;

namespace {

class Spinner : public Behaviour {
 public:
  void update() override { object().setLocalRotation(object().localRotation() + 1); }
};

struct Scene {
  Registry registry;
  TempFolder store{"cake-bench-"};  // declared before the world, so it is removed after it
  std::unique_ptr<World> world;
  explicit Scene(int count) {
    registry.add<Spinner>("Spinner");
    world = std::make_unique<World>(
        registry, WorldDef{"", store.ok() ? store.file("progress.db") : ":memory:", 1, false});
    for (int i = 0; i < count; ++i) {
      Object& o = world->create("Obj" + std::to_string(i));
      o.setLocalPosition({float(i % 100) * 0.1f, float(i / 100) * 0.1f, 0});
      o.sprite = Sprite{};
      o.collider = Collider{};
      o.collider->size = {0.05f, 0.05f};
      o.add<Spinner>();
      Tween::moveLocal(o, o.localPosition() + Vec3{0.05f, 0, 0}, 0.5f).yoyoForever();
    }
    world->frame(1.0f / 60);
  }
};

void BM_Frame(benchmark::State& state) {
  Scene s(int(state.range(0)));
  for (auto _ : state) {
    s.world->frame(1.0f / 60);
    for (int r = 0; r < 6; ++r)
      benchmark::DoNotOptimize(s.world->physics().rayCastAll(*s.world, {float(r), 5}, {0, -1}));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_FindByName(benchmark::State& state) {
  Scene s(int(state.range(0)));
  std::string name = "Obj" + std::to_string(state.range(0) / 2);
  for (auto _ : state) benchmark::DoNotOptimize(s.world->find(name));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FindByName)->Arg(100)->Arg(1000)->Arg(10000)->Complexity();

}  // namespace

BENCHMARK_MAIN();
