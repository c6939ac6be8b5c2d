// The game's own scene as a player meets it, loaded by the game's start-up from the build list
// (its headless frame is timed with every other build-list scene in scene_frame.cpp):
//   - the render of one 1280x720 frame off-screen under Mesa's software GL (median): at most 16.7 ms;
//     argument 0 as the game draws the settled yard (a frame alike the last is a copy of it),
//     argument 1 with every frame drawn in full, as while the camera or a machine moves;
//   - the time from starting `liftyard sim SCENE --frames 1 --screenshot FILE` to its exit with the
//     first frame written: at most 300 ms;
//   - the peak memory (resident set) of a 60-second run: `liftyard sim` for 3,600 frames, and
//     `liftyard play` in a window on a virtual X server for 60 s (at most 120 MB), with the cores
//     the window keeps busy while the yard stands idle (the frame cap holds it to one at most).
// The last two run the liftyard command as a process of its own.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Median.h"
#include "host/platform/OffscreenGl.h"
#include "host/render/OffscreenFrame.h"
#include "host/render/Quality.h"
#include "host/render/RenderSystem.h"
#include "host/store/SaveStore.h"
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
  const bool reusedBefore = renderer->reuseStillFrames;
  renderer->reuseStillFrames = state.range(0) == 0;
  HeadlessScene scene(kScene);
  scene.run(kSettleFrames);
  OffscreenFrame target(kWidth, kHeight, 0, true);
  RenderSystem& render = scene.world().system<RenderSystem>();
  const RenderTarget output{kWidth, kHeight, target.framebuffer()};
  render.drawFrame(*renderer, output);  // the first frame uploads the meshes
  glFinish();
  // Mesa's software GL draws on several threads of this process: the processor time of all of
  // them is what a machine with fewer cores pays.
  auto processCpuMs = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
  };
  std::vector<double> frameMs, cpuMs;
  for (auto _ : state) {
    scene.world().tick(kFrame);
    auto start = Clock::now();
    double cpuStart = processCpuMs();
    render.drawFrame(*renderer, output);
    glFinish();
    cpuMs.push_back(processCpuMs() - cpuStart);
    frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    state.SetIterationTime(frameMs.back() / 1000.0);
  }
  renderer->reuseStillFrames = reusedBefore;
  state.counters["frame_ms"] = bench::median(frameMs);
  state.counters["cpu_ms"] = bench::median(cpuMs);
  state.SetLabel(std::string(kScene) + ", " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
BENCHMARK(BM_SceneRender)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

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
  double cpuSeconds = 0.0;  // on every thread, up to the last look before it ended
};

// The child's processor time so far on all its threads, seconds; 0 once it has gone.
double cpuSecondsOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // Fields after the command name in parentheses: state is the 3rd, utime and stime the 14th and 15th.
  size_t close = text.rfind(')');
  if (close == std::string::npos) return 0.0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double ticks = 0.0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i >= 14) ticks += std::strtod(field.c_str(), nullptr);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The child's peak resident set so far (VmHWM, kilobytes); 0 once it has gone.
long peakKilobytesOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

// Runs the liftyard command with `args` as a process of its own (posix_spawn, no shell), its JSON
// output thrown away, and waits for it; after `stopAfter` seconds (when above 0) it is asked to
// quit. The peak memory is read from /proc while the child runs: wait4's figure cannot be used,
// as Linux carries the peak of the process that started a child into the child's.
ChildRun runLiftyard(std::vector<std::string> args, double stopAfter = 0.0, const std::string& display = "") {
  args.insert(args.begin(), LIFTYARD_BINARY);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // A windowed run gets the display and SDL's own choice of video driver (this process may have
  // picked the off-screen one for its own GL).
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string_view entry(*e);
    if (display.empty() || (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("SDL_VIDEODRIVER=", 0) != 0))
      env.emplace_back(entry);
  }
  if (!display.empty()) env.push_back("DISPLAY=" + display);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  ChildRun run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  auto start = Clock::now();
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  bool asked = false;
  while (true) {
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0) return run;
    run.peakKilobytes = std::max(run.peakKilobytes, peakKilobytesOf(pid));
    if (!asked) run.cpuSeconds = std::max(run.cpuSeconds, cpuSecondsOf(pid));
    if (stopAfter > 0.0 && !asked && std::chrono::duration<double>(Clock::now() - start).count() >= stopAfter) {
      kill(pid, SIGTERM);
      asked = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(asked ? 1 : 10));
  }
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.ok = (WIFEXITED(status) && WEXITSTATUS(status) == 0) || (asked && WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  return run;
}

// A virtual X server of our own for the windowed run, gone with this object.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args{"Xvfb", "-displayfd", fd, "-screen", "0", "1280x720x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    // Xvfb writes its display number once it is ready for clients.
    char number[16] = {};
    ssize_t got = pid_ ? read(fds[0], number, sizeof number - 1) : 0;
    close(fds[0]);
    if (got > 0) name_ = ":" + std::to_string(std::atoi(number));
  }
  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  // ":N", or empty when no server could be started.
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = 0;
  std::string name_;
};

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

// A save file in `folder` that names the default quality level: the window then plays at the level
// every other figure here is taken at, instead of the one a first start measures for the machine.
void keepDefaultQuality(const std::filesystem::path& folder) {
  World world;
  openSaveStore(world, folder);
  preferences(world).set(pref::qualityLevel, Quality::defaultLevel());
}  // the store writes its preferences as it goes

// Argument 0: `liftyard sim` headless for 3,600 frames. Argument 1: `liftyard play` in a window on
// a virtual X server of its own for 60 seconds of real time, then asked to quit.
void BM_PeakMemory60Seconds(benchmark::State& state) {
  TempFolder folder;
  if (folder.path().empty()) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  const bool windowed = state.range(0) == 1;
  keepDefaultQuality(folder.path());
  long peak = 0;
  double cores = 0.0;
  for (auto _ : state) {
    ChildRun run;
    if (windowed) {
      // The window has been seen to miss its display on a busy machine: up to three tries, each
      // on a fresh X server.
      for (int attempt = 0; attempt < 3 && !run.ok; ++attempt) {
        VirtualDisplay display;
        if (display.name().empty()) continue;
        run = runLiftyard({"play", kScene, "--data-dir", folder.path().string()}, 60.0, display.name());
      }
    } else {
      run = runLiftyard({"sim", kScene, "--frames", std::to_string(kRunFrames), "--data-dir", folder.path().string()});
    }
    if (!run.ok) {
      state.SkipWithError(windowed ? "liftyard play failed" : "liftyard sim failed");
      return;
    }
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakKilobytes);
    cores = std::max(cores, run.cpuSeconds / run.seconds);
  }
  state.counters["peak_mb"] = static_cast<double>(peak) / 1024.0;
  state.counters["cores_busy"] = cores;
  state.SetLabel(kScene);
}
BENCHMARK(BM_PeakMemory60Seconds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
}  // namespace ly
