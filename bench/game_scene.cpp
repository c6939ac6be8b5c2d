// The game's own scene as a player meets it, loaded by the game's start-up from the build list
// (its headless frame is timed with every other build-list scene in scene_frame.cpp):
//   - the render of one 1280x720 frame off-screen under Mesa's software GL (median): at most 16.7 ms;
//   - the time from starting `liftyard sim SCENE --frames 1 --screenshot FILE` to its exit with the
//     first frame written: at most 300 ms;
//   - the peak memory (resident set) of a 60-second run, 3,600 frames: at most 150 MB.
// The last two run the liftyard command as a child process.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "Median.h"
#include "host/platform/OffscreenGl.h"
#include "host/render/OffscreenFrame.h"
#include "host/render/Quality.h"
#include "host/render/RenderSystem.h"
#include "support/HeadlessScene.h"

namespace ly {
namespace {

// The scene every figure here is measured on: a name from assets/levels.json's build list.
constexpr const char* kScene = "serbest";
constexpr float kFrame = 1.f / 60.f;
constexpr int kSettleFrames = 180;  // three seconds: the machines come to rest on their wheels
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kRunFrames = 3600;

using Clock = std::chrono::steady_clock;

void BM_SceneRender(benchmark::State& state) {
  std::string error;
  Renderer* renderer = offscreenRenderer(&error);
  if (!renderer) {
    state.SkipWithError(("no off-screen GL: " + error).c_str());
    return;
  }
  Quality::setLevel(Quality::defaultLevel(), true);
  HeadlessScene scene(kScene);
  scene.run(kSettleFrames);
  OffscreenFrame target(kWidth, kHeight, 0, true);
  RenderSystem& render = scene.world().system<RenderSystem>();
  const RenderTarget output{kWidth, kHeight, target.framebuffer()};
  render.drawFrame(*renderer, output);  // the first frame uploads the meshes
  glFinish();
  std::vector<double> frameMs;
  for (auto _ : state) {
    scene.world().tick(kFrame);
    auto start = Clock::now();
    render.drawFrame(*renderer, output);
    glFinish();
    frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    state.SetIterationTime(frameMs.back() / 1000.0);
  }
  state.counters["frame_ms"] = bench::median(frameMs);
  state.SetLabel(std::string(kScene) + ", " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
BENCHMARK(BM_SceneRender)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

// A fresh folder for the child's saved data and screenshot, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "liftyard-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct ChildRun {
  bool ok = false;
  double seconds = 0.0;
  long peakKilobytes = 0;
};

// Runs the liftyard command with `args` (no shell), its JSON output thrown away, and waits for it.
ChildRun runLiftyard(std::vector<std::string> args) {
  args.insert(args.begin(), LIFTYARD_BINARY);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  ChildRun run;
  auto start = Clock::now();
  pid_t pid = fork();
  if (pid < 0) return run;
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDOUT_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.peakKilobytes = usage.ru_maxrss;
  return run;
}

// Argument 1: the first frame rendered and written as a PNG, the stand-in for the first frame shown.
// Argument 0: one headless frame only, for reference: the start-up without the GL context.
void BM_StartToFirstFrame(benchmark::State& state) {
  TempFolder folder;
  if (folder.path().empty()) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  const bool render = state.range(0) == 1;
  const std::string png = (folder.path() / "first.png").string();
  std::vector<std::string> args{"sim", kScene, "--frames", "1", "--data-dir", folder.path().string()};
  if (render) args.insert(args.end(), {"--screenshot", png});
  std::vector<double> runMs;
  for (auto _ : state) {
    ChildRun run = runLiftyard(args);
    if (!run.ok || (render && !std::filesystem::exists(png))) {
      state.SkipWithError("liftyard sim failed");
      return;
    }
    state.SetIterationTime(run.seconds);
    runMs.push_back(run.seconds * 1000.0);
    std::filesystem::remove(png);
  }
  state.counters["median_ms"] = bench::median(runMs);
  state.SetLabel(kScene);
}
BENCHMARK(BM_StartToFirstFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_PeakMemory60Seconds(benchmark::State& state) {
  TempFolder folder;
  if (folder.path().empty()) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  long peak = 0;
  for (auto _ : state) {
    ChildRun run = runLiftyard({"sim", kScene, "--frames", std::to_string(kRunFrames), "--data-dir", folder.path().string()});
    if (!run.ok) {
      state.SkipWithError("liftyard sim failed");
      return;
    }
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakKilobytes);
  }
  state.counters["peak_mb"] = static_cast<double>(peak) / 1024.0;
  state.SetLabel(kScene);
}
BENCHMARK(BM_PeakMemory60Seconds)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
}  // namespace ly
