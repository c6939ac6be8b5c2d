// How long the player waits when a menu button changes the scene: from the frame in which the
// press asks for the scene to the end of that frame, with the next scene loaded (the old one
// cleared, the saved settings flushed, the new one read and built). Headless, the game's own
// start-up and runner; the median of the timed changes. The way back is untimed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "Median.h"
#include "support/HeadlessScene.h"

namespace {

void sceneChange(benchmark::State& state, std::string from, std::string to) {
  ly::HeadlessScene scene(from);
  scene.run(1);
  std::vector<double> times;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    scene.world().requestScene(to);
    scene.runner().step();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    times.push_back(ms);
    state.SetIterationTime(ms * 1e-3);
    if (scene.world().activeSceneName() != to) {
      state.SkipWithError(("no scene " + to + " after the change").c_str());
      break;
    }
    scene.world().requestScene(from);
    scene.runner().step();
  }
  state.counters["median_ms"] = ly::bench::median(times);
}

// Menu to a level (free mode, the level every player can open), a level back to the level grid,
// and the menu's own steps.
const int registered = [] {
  const std::pair<const char*, const char*> changes[] = {
      {"Giris", "serbest"}, {"serbest", "Level Select"}, {"crane", "Level Select"}, {"Giris", "Level Selects"},
      {"Level Selects", "Level Select"}};
  for (auto [from, to] : changes)
    benchmark::RegisterBenchmark((std::string("BM_SceneChange/") + from + "->" + to).c_str(), sceneChange, from, to)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(15);
  return 0;
}();

}  // namespace
