/*
 * Runs one scene without a window and writes its watched values to `out` as JSON lines, with
 * problems going to `err`. runSim checks the options, reads the input file as either a replay or a
 * list of events, starts the game, then steps a SceneRunner until the frames run out, the world
 * asks to quit or the output fails. The helpers report bad input by throwing SimError, which
 * runSim turns into a message and exit code 2; a failed output gives 1 and success 0.
 */
#include "app/Sim.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/Components.h"
#include "app/Game.h"
#include "app/Replay.h"
#include "host/content/Assets.h"
#include "host/content/ContentLimits.h"
#include "host/content/ContentLoader.h"
#include "host/core/Log.h"
#include "host/platform/HeadlessPlatform.h"
#include "host/platform/Platform.h"
#include "host/ui/UiSystem.h"

namespace ly {

namespace {
// The log goes to stderr as warnings and errors only; stdout stays JSON.
class SimLog {
 public:
  // The initializer saves the echo setting before the body switches it off, so the destructor can
  // put it back. The sink holds `err` by reference, so the stream must outlive this object.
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
  // A copy would remove the same sink a second time and restore the echo too early.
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
  // The fourth conversion only catches trailing text: "2340x1080" converts 3 items, while
  // "2340x1080p" converts 4 and is refused.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || x != 'x' || width < 1 || height < 1 ||
      width > 16384 || height > 16384)
    throw SimError("--size: expected WIDTHxHEIGHT in pixels, each 1 to 16384 (like 2340x1080), got \"" + text + "\"");
  return {width, height};
}

std::string readInput(const std::string& file, size_t limit) {
  std::optional<std::string> text;
  try {
    text = readTextFile(file, limit);
  } catch (const RefusedFile& e) {
    throw SimError(file + ": " + e.what());
  }
  if (!text) throw SimError(file + ": cannot read the input file");
  return *text;
}

// The --input file: a replay, or a plain array of events (which has the content files' limit).
struct SimInput {
  // At most one of the two is filled; with no input file both stay empty.
  std::optional<Replay> replay;
  std::vector<SimEvent> events;
};

SimInput readSimInput(const std::string& file) {
  SimInput input;
  if (file.empty()) return input;
  // Read under the replay limit, since the kind of file is known only after parsing; a plain array
  // is then held to its own limit below.
  std::string text = readInput(file, limits::kReplayFileBytes);
  Json doc;
  try {
    doc = parseContent(file, text);
  } catch (const LoadError& e) {
    throw SimError(e.what());
  }
  if (isReplayDocument(doc))
    input.replay = parseReplay(file, doc);
  else if (text.size() > limits::kContentFileBytes)
    throw SimError(file + ": an array of input events is larger than " + std::to_string(limits::kContentFileBytes >> 20) +
                   " MiB, the limit of a plain --input file");
  else
    input.events = parseSimEvents(file, text);
  return input;
}

void checkReplayOptions(const SimOptions& o, const Replay& r) {
  if (o.dtGiven) throw SimError("--dt: a replay runs on the frame deltas it recorded");
  // Repeating the recorded seed is accepted; only a different one is refused.
  if (o.seedGiven && o.seed != r.seed)
    throw SimError("--seed: the replay " + o.inputFile + " was recorded with seed " + std::to_string(r.seed));
  // Fewer frames than recorded is fine and plays just the beginning.
  if (o.framesGiven && o.frames > r.frames())
    throw SimError("--frames: the replay " + o.inputFile + " has " + std::to_string(r.frames()) + " frames");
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
    // Must come before the input is read, because parsing events needs the component types
    // registered.
    registerAllComponents();
    SimInput input = readSimInput(o.inputFile);
    const Replay* replay = input.replay ? &*input.replay : nullptr;
    if (replay) checkReplayOptions(o, *replay);
    // A replay of 600 frames runs all 600 unless --frames asks for fewer.
    int frames = replay && !o.framesGiven ? replay->frames() : o.frames;
    Game game(GameOptions{o.dataDir, replay ? replay->seed : o.seed});
    game.world().system<UiSystem>().setScreenSize(Vec2(static_cast<float>(width), static_cast<float>(height)));
    SceneRunner runner(game.world(), o.dt);
    if (replay)
      startReplay(game, *replay, o.inputFile, o.scene);
    else
      game.start(o.scene);
    if (o.list) {
      listObjects(game.world(), out);
      return 0;
    }
    for (auto& w : o.watches) runner.addWatch(w);
    // Zero means a single report, at the last frame. With 10 frames and every 4, lines come after
    // frames 4, 8 and 10.
    int every = o.every > 0 ? o.every : frames;
    auto reportFrame = [&](int run) {
      // A quit request also counts as the last frame, so the final state is reported even off the
      // interval.
      bool last = run == frames || game.world().quitRequested();
      if (run % every == 0 || last) out << runner.report() << "\n";
      return !last && static_cast<bool>(out);
    };
    std::string mismatch;
    if (replay) {
      std::string digest = runReplayFrames(runner, *replay, frames, reportFrame);
      // The digest describes the end of the whole recording, so a shortened run is not compared. A
      // mismatch is kept until the screenshot is written and the game has quit.
      if (frames == replay->frames() && digest != replay->end) mismatch = replayMismatch(o.inputFile, *replay, digest);
    } else {
      runner.schedule(std::move(input.events));
      for (int f = 0; f < frames && out; ++f) {
        runner.step();
        if (!reportFrame(f + 1)) break;
      }
    }
    // Flushing first brings out write errors still hidden in the buffer.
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
    if (!mismatch.empty()) throw SimError(mismatch);
    return 0;
  } catch (const std::exception& e) {
    out.flush();
    err << "liftyard sim: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace ly
