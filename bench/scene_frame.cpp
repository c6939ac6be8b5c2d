// What a frame of each build-list scene costs headless (logic, physics, UI; no drawing): the same
// start-up and runner as `liftyard sim`, after three seconds of frames to let the machines settle.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "app/Game.h"
#include "app/SceneRunner.h"

namespace {

void sceneFrame(benchmark::State& state, std::string scene) {
  std::string pattern = (std::filesystem::temp_directory_path() / "liftyard-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("cannot make a data folder");
    return;
  }
  {
    ly::Game game(ly::GameOptions{pattern, 1});
    ly::SceneRunner runner(game.world());
    game.start(scene);
    for (int i = 0; i < 180; ++i) runner.step();
    for (auto _ : state) runner.step();
    state.counters["frame_ms"] = benchmark::Counter(1e-3 * double(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  std::filesystem::remove_all(pattern);
}

// One benchmark per scene of the build list, named after it.
const int registered = [] {
  ly::BuildList list = ly::BuildList::load();
  for (auto& s : list.scenes())
    benchmark::RegisterBenchmark(("BM_SceneFrame/" + s.name).c_str(), sceneFrame, s.name)->Unit(benchmark::kMicrosecond);
  return 0;
}();

}  // namespace
