#include "app/Sim.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/Game.h"
#include "host/content/Assets.h"
#include "host/content/ContentLimits.h"
#include "host/core/Log.h"
#include "host/platform/HeadlessPlatform.h"
#include "host/platform/Platform.h"
#include "host/ui/UiSystem.h"

namespace ly {

namespace {
// The log goes to stderr as warnings and errors only; stdout stays JSON.
class SimLog {
 public:
  explicit SimLog(std::ostream& err) : previousEcho_(Log::echo()) {
    Log::setEcho(false);
    sink_ = Log::addSink([&err](const LogLine& l) {
      if (l.level != LogLevel::Info) err << "[" << l.tag << "] " << (l.level == LogLevel::Error ? "error" : "warning") << ": " << l.text << "\n";
    });
  }
  ~SimLog() {
    Log::removeSink(sink_);
    Log::setEcho(previousEcho_);
  }
  SimLog(const SimLog&) = delete;
  SimLog& operator=(const SimLog&) = delete;

 private:
  bool previousEcho_;
  int sink_;
};

// "2340x1080" as whole pixels, each 1 to 16384.
std::pair<int, int> parseSize(const std::string& text) {
  int width = 0, height = 0;
  char x = 0, rest = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || x != 'x' || width < 1 || height < 1 ||
      width > 16384 || height > 16384)
    throw SimError("--size: expected WIDTHxHEIGHT in pixels, each 1 to 16384 (like 2340x1080), got \"" + text + "\"");
  return {width, height};
}

std::string readInput(const std::string& file) {
  std::optional<std::string> text;
  try {
    text = readTextFile(file, limits::kContentFileBytes);
  } catch (const RefusedFile& e) {
    throw SimError(file + ": " + e.what());
  }
  if (!text) throw SimError(file + ": cannot read the input file");
  return *text;
}
}  // namespace

int runSim(const SimOptions& o, std::ostream& out, std::ostream& err) {
  // Headless runs are silent, never the machine's speakers.
  HeadlessPlatform::useNullAudio();
  SimLog log(err);
  try {
    if (o.frames < 1) throw SimError("--frames: expected 1 or more frames");
    if (!(o.dt > 0.f) || !std::isfinite(o.dt)) throw SimError("--dt: expected a frame delta above 0 seconds");
    if (o.every < 0) throw SimError("--every: expected 1 or more frames");
    auto [width, height] = parseSize(o.size);
    Game game(GameOptions{o.dataDir, o.seed});
    game.world().system<UiSystem>().setScreenSize(Vec2(static_cast<float>(width), static_cast<float>(height)));
    SceneRunner runner(game.world(), o.dt);
    game.start(o.scene);
    if (o.list) {
      listObjects(game.world(), out);
      return 0;
    }
    if (!o.inputFile.empty()) runner.schedule(parseSimEvents(o.inputFile, readInput(o.inputFile)));
    for (auto& w : o.watches) runner.addWatch(w);
    int every = o.every > 0 ? o.every : o.frames;
    for (int f = 0; f < o.frames && out; ++f) {
      runner.step();
      bool last = f + 1 == o.frames || game.world().quitRequested();
      if ((f + 1) % every == 0 || last) out << runner.report() << "\n";
      if (last) break;
    }
    out.flush();
    if (!out) {
      err << "liftyard sim: cannot write the output (" << std::strerror(errno) << "); stopped\n";
      return 1;
    }
    if (!o.screenshot.empty()) {
      std::string error;
      if (!renderScreenshot(game.world(), width, height, o.screenshot, &error))
        throw SimError("--screenshot " + o.screenshot + ": " + error);
    }
    game.quit();
    return 0;
  } catch (const std::exception& e) {
    out.flush();
    err << "liftyard sim: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace ly
