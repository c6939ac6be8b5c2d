// What a yard full of cargo costs: 10, 100 and 1,000 crates made from the game's crate prefab
// (body, solid box, the hook's zone over its top, the cargo component), standing in two layers on
// the ground and kept awake, so every crate and its zone go through the physics step each frame. A
// crane hook hangs over the pile, so the zones have something to watch for.
// The three piles are separate worlds stepped in turn within each iteration, so they see the same
// machine load. Figures: one frame of each at 60 Hz (physics steps, hooks; processor time, medians) and the growth
// from 10 to 1,000 crates as the exponent log(t1000 / t10) / log(100), where 1 is linear. Goals:
// the exponent at most 1.1.
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "Median.h"
#include "app/Components.h"
#include "host/content/ContentLoader.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/GroundPlane.h"
#include "host/physics/RigidBody.h"

namespace ly {
namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kSettleFrames = 60;

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

class CratePile {
 public:
  explicit CratePile(int count) {
    world_.createObject("Ground").addComponent<GroundPlane>();
    GameObject& hook = world_.createObject("Hook");
    hook.setTag("Hook");
    hook.transform().setPosition({0.f, 6.f, 0.f});
    auto& hookBody = hook.addComponent<RigidBody>();
    hookBody.isKinematic = true;
    hookBody.layer = *CollisionLayer::named("Hook");
    hook.addComponent<BoxCollider>().size = {0.4f, 0.45f, 0.3f};
    ContentLoader loader(world_);
    const int columns = (count + 1) / 2;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(columns))));
    world_.beginLoad();
    for (int i = 0; i < count; ++i) {
      const int column = i / 2, level = i % 2;
      GameObject& crate = loader.loadPrefab("prefabs/crate.json");
      crate.transform().setPosition({(column % side) * 2.f, 0.01f + level * 1.02f, (column / side) * 2.f});
      bodies_.push_back(crate.getComponent<RigidBody>());
    }
    world_.endLoad();
    for (int i = 0; i < kSettleFrames; ++i) world_.tick(kFrame);
  }
  // One frame with every crate awake; its processor time in milliseconds (the world runs on this
  // thread, and a busy machine's waits do not count).
  double frame() {
    for (RigidBody* b : bodies_) b->wakeUp();
    double start = threadCpuMs();
    world_.tick(kFrame);
    return threadCpuMs() - start;
  }

 private:
  World world_;
  std::vector<RigidBody*> bodies_;
};

void BM_CratePile(benchmark::State& state) {
  registerAllComponents();
  LogCapture quiet;
  const int sizes[] = {10, 100, 1000};
  std::vector<std::unique_ptr<CratePile>> piles;
  for (int n : sizes) piles.push_back(std::make_unique<CratePile>(n));
  std::vector<std::vector<double>> ms(piles.size());
  for (auto _ : state)
    for (size_t i = 0; i < piles.size(); ++i) ms[i].push_back(piles[i]->frame());
  std::vector<double> medians;
  for (size_t i = 0; i < piles.size(); ++i) {
    medians.push_back(bench::median(ms[i]));
    state.counters["ms_" + std::to_string(sizes[i])] = medians.back();
  }
  state.counters["exponent"] = std::log(medians[2] / medians[0]) / std::log(100.0);
}
BENCHMARK(BM_CratePile)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace ly
