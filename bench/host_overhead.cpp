// The host's own cost per hook call: 1,000 objects with three components each whose hooks do
// nothing, ticked at the physics step so every frame runs one physics, one frame and one late hook
// per component. Goal: at most 30 ns per hook call.
#include <benchmark/benchmark.h>

#include "host/core/World.h"

namespace {

struct EmptyHooks : ly::Component {
  void onPhysicsStep() override {}
  void onFrame() override {}
  void onLateFrame() override {}
};
struct EmptyHooksB : EmptyHooks {};
struct EmptyHooksC : EmptyHooks {};

constexpr int kObjects = 1000;
constexpr int kHooksPerComponent = 3;
constexpr int kComponentsPerObject = 3;

void BM_HostOverhead(benchmark::State& state) {
  ly::World world;
  for (int i = 0; i < kObjects; ++i) {
    ly::GameObject& o = world.createObject("Object" + std::to_string(i));
    o.addComponent<EmptyHooks>();
    o.addComponent<EmptyHooksB>();
    o.addComponent<EmptyHooksC>();
  }
  const float step = world.time().fixedDelta;
  world.tick(step);  // the first frame also runs the before-first-frame hooks
  for (auto _ : state) world.tick(step);
  const double hooksPerTick = double(kObjects) * kComponentsPerObject * kHooksPerComponent;
  state.counters["per_hook"] = benchmark::Counter(hooksPerTick * double(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(static_cast<int64_t>(hooksPerTick) * state.iterations());
}
BENCHMARK(BM_HostOverhead)->Unit(benchmark::kMicrosecond);

}  // namespace
