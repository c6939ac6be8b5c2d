// How long the game takes to play a long recording through headless, as it does before it shows a
// replay (and as `liftyard sim SCENE --input REPLAY` does): ten minutes of Crane 1 recorded at
// 60 frames a second, the crane worked all the while (slewing both ways, the boom up and down,
// the rope out and in, the camera turned with the mouse). The recording is made once, untimed;
// each timed run starts the game and the scene afresh and plays every frame, seconds.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>

#include "app/Game.h"
#include "app/InputRecorder.h"
#include "app/Replay.h"
#include "host/platform/HeadlessPlatform.h"
#include "host/ui/RectTransform.h"
#include "support/HeadlessScene.h"

namespace {

constexpr int kFrames = 10 * 60 * 60;

ly::Replay recordTenMinutes(const std::filesystem::path& folder) {
  ly::HeadlessPlatform::useNullAudio();
  ly::Game game(ly::GameOptions{folder.string(), 11});
  ly::SceneRunner runner(game.world());
  std::shared_ptr<ly::InputRecorder> recorder = ly::InputRecorder::attach(game.world(), folder);
  game.start("Crane 1");
  auto event = [&](ly::Json e) {
    e["frame"] = 0;
    runner.apply(ly::parseSimEvent(e, "bench", ""));
  };
  auto key = [&](const char* name, bool down) { event({{"key", name}, {"down", down}}); };
  runner.step();
  ly::Vec2 engine = game.world().find("CraneHud/Buttons/Engine")->getComponent<ly::RectTransform>()->screenCenter();
  event({{"pointer", {{"id", 0}, {"x", engine.x}, {"y", engine.y}, {"down", true}}}});
  runner.step();
  event({{"pointer", {{"id", 0}, {"x", engine.x}, {"y", engine.y}, {"down", false}}}});
  for (int i = 0; i < 40; ++i) runner.step();
  for (const char* k : {"P", "K"}) {
    key(k, true);
    runner.step();
    key(k, false);
    runner.step();
  }
  // A cycle of the crane's motions, 13.5 s each, over and over.
  struct Motion {
    std::vector<const char*> keys;
    int frames;
  };
  const Motion cycle[] = {{{"Q"}, 240}, {{"U"}, 90}, {{"LeftControl", "T"}, 90}, {{"E"}, 240},
                          {{"LeftControl", "G"}, 90}, {{"J"}, 60}, {{}, 0}};
  while (runner.framesRun() < kFrames) {
    for (const Motion& m : cycle) {
      if (m.keys.empty()) {
        event({{"pointer", {{"id", 0}, {"x", 600}, {"y", 300}, {"down", true}, {"button", "right"}}}});
        for (int i = 0; i < 60 && runner.framesRun() < kFrames; ++i) {
          event({{"pointer", {{"id", 0}, {"x", 600 + 3 * i}, {"y", 300}, {"button", "right"}}}});
          runner.step();
        }
        event({{"pointer", {{"id", 0}, {"x", 780}, {"y", 300}, {"down", false}, {"button", "right"}}}});
        continue;
      }
      for (const char* k : m.keys) key(k, true);
      for (int i = 0; i < m.frames && runner.framesRun() < kFrames; ++i) runner.step();
      for (const char* k : m.keys) key(k, false);
      if (runner.framesRun() >= kFrames) break;
      for (int i = 0; i < 60 && runner.framesRun() < kFrames; ++i) runner.step();
    }
  }
  ly::Replay replay = recorder->current();
  game.quit();
  return replay;
}

void BM_ReplayTenMinutes(benchmark::State& state) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("liftyard-bench-replay-" + std::to_string(getpid()));
  ly::Replay replay = recordTenMinutes(folder);
  double seconds = 0.0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    std::string problem = ly::checkReplay(replay, "bench");
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    if (!problem.empty()) {
      state.SkipWithError(problem.c_str());
      break;
    }
  }
  state.counters["seconds"] = seconds;
  state.counters["frames"] = replay.frames();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_ReplayTenMinutes)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
