// What a frame of each build-list scene costs headless (logic, physics, UI; no drawing): the same
// start-up and runner as `liftyard sim`, after three seconds of frames to let the machines settle.
#include <benchmark/benchmark.h>

#include "host/content/BuildList.h"
#include "support/HeadlessScene.h"

namespace {

void sceneFrame(benchmark::State& state, std::string name) {
  ly::HeadlessScene scene(name);
  scene.run(180);
  for (auto _ : state) scene.runner().step();
  state.counters["frame_ms"] = benchmark::Counter(1e-3 * double(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One benchmark per scene of the build list, named after it.
const int registered = [] {
  ly::BuildList list = ly::BuildList::load();
  for (auto& s : list.scenes())
    benchmark::RegisterBenchmark(("BM_SceneFrame/" + s.name).c_str(), sceneFrame, s.name)->Unit(benchmark::kMicrosecond);
  return 0;
}();

}  // namespace
