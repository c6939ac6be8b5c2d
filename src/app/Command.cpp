/*
 * Turns the command line into one of four commands (play, sim, validate, describe) and its exit
 * status. The argument list is parsed into plain variables and a SimOptions, then exactly one
 * command function runs with them; with no subcommand that is play. Results go to the out stream
 * and errors to err, so a caller can capture both. The argc/argv form wraps the other with the
 * standard streams, a last catch and a check that the output was really written. Bad arguments,
 * failed checks and exceptions caught here end in status 2.
 */
#include "app/Command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <random>
#include <sstream>

#include "app/Game.h"
#include "app/InputRecorder.h"
#include "app/Replay.h"
#include "app/ReplayShow.h"
#include "app/PageProbe.h"
#include "app/Sim.h"
#include "host/content/Assets.h"
#include "host/content/ContentCheck.h"
#include "host/content/Suggest.h"
#include "app/Components.h"
#include "host/platform/Platform.h"
#include "host/store/DataFolder.h"

namespace ly {

namespace {

// Opens a scene or a replay in a window and returns the window's status. An exception from
// reading, checking, starting or running is printed to err and becomes status 2. With a replay,
// the scene argument is optional, but if given it must equal the replay's scene.
int play(const std::string& scene, const std::string& dataDir, const std::string& replayFile, std::ostream& err) {
  try {
    std::optional<Replay> replay;
    if (!replayFile.empty()) {
      // The replay is read and checked before this function has built a Game, whose constructor
      // otherwise does the registering. That later call then returns at once.
      registerAllComponents();
      replay = readReplayFile(replayFile);
      if (!scene.empty() && scene != replay->scene)
        throw SimError(replayFile + ": a replay of the scene \"" + replay->scene + "\", not of \"" + scene + "\"");
      // Played through headless first: a replay this game would play differently is refused
      // before it shows anything.
      if (std::string problem = checkReplay(*replay, replayFile); !problem.empty()) throw SimError(problem);
    }
#ifdef __EMSCRIPTEN__
    // In the browser runWindow hands the frames to the page's loop and unwinds this stack
    // without returning, so the game lives on the heap for as long as the page does.
    Game& game = *new Game(GameOptions{dataDir, replay ? replay->seed : std::random_device{}()});
    attachPageProbe(&game.world());
#else
    // A replay brings its own seed so the random numbers repeat those of the recorded run; a
    // normal game draws a fresh one.
    Game game(GameOptions{dataDir, replay ? replay->seed : std::random_device{}()});
#endif
    WindowOptions window;
    window.dataDir = resolveDataDir(dataDir).string();
    // Every scene's run is kept as its latest replay; a replay shown is not recorded again.
    std::shared_ptr<InputRecorder> recorder;
    // Shared with the frame callback below, whose copy keeps the show alive for as long as the
    // window options hold it.
    std::shared_ptr<ReplayShow> show;
    if (replay) {
      // The UI lays out for the recorded screen, so the window opens at its size.
      window.width = static_cast<int>(replay->screen.x);
      window.height = static_cast<int>(replay->screen.y);
      // Has to come before the move on the next line, as do the two size reads above: afterwards
      // the replay's contents have been handed to the show.
      startReplay(game, *replay, replayFile, replay->scene);
      show = std::make_shared<ReplayShow>(game.world(), std::move(*replay));
      window.scriptedFrame = [show] { return show->nextFrame(); };
    } else {
      // Attached before the game starts, so the recorder is already in place when the first scene
      // loads.
      recorder = InputRecorder::attach(game.world(), window.dataDir);
      // The game opens in the main menu, build index 0.
      if (scene.empty())
        game.start(0);
      else
        game.start(scene);
    }
    int status = runWindow(game.world(), window);
    game.quit();
    return status;
  } catch (const std::exception& e) {
    err << "liftyard play: " << e.what() << "\n";
    return 2;
  }
}

std::string files(int n) { return std::to_string(n) + (n == 1 ? " content file" : " content files"); }

// Checks one file or folder, or the whole assets root when no path is given. Warnings are printed
// but leave the status at 0; a single problem makes it 2.
int validate(const std::string& path, std::ostream& out, std::ostream& err) {
  registerAllComponents();
  std::filesystem::path target = path.empty() ? assetsRoot() : std::filesystem::path(path);
  ContentReport report = checkContent(target);
  for (auto& w : report.warnings) err << "warning: " << w << "\n";
  for (auto& p : report.problems) err << p << "\n";
  if (!report.problems.empty()) {
    // Entries that could not be read are taken out of the problem count and reported apart. With 5
    // problems, 2 of them not read, and 40 files checked, the line says "3 of 40 content files
    // unsound, 2 not read".
    size_t unsound = report.problems.size() - static_cast<size_t>(report.notRead);
    // When nothing was checked and nothing failed to read, a tally would say nothing, so the
    // problems printed above stand alone.
    if (report.filesChecked > 0 || report.notRead > 0)
      err << "liftyard validate: " << unsound << " of " << files(report.filesChecked) << " unsound"
          << (report.notRead > 0 ? ", " + std::to_string(report.notRead) + " not read" : "") << "\n";
    return 2;
  }
  out << "liftyard validate: " << files(report.filesChecked) << " checked, all sound";
  if (!report.warnings.empty())
    out << " (" << report.warnings.size() << (report.warnings.size() == 1 ? " warning)" : " warnings)");
  out << "\n";
  return 0;
}

// One row per field or handler, in declaration order, its columns lined up.
int describe(const std::string& typeName, std::ostream& out, std::ostream& err) {
  registerAllComponents();
  const TypeInfo* type = Registry::instance().find(typeName);
  if (!type) {
    err << "liftyard describe: unknown component type \"" << typeName << "\"" << suggestion(typeName, Registry::instance().names())
        << " (liftyard sim SCENE --list shows the types a scene uses)\n";
    return 2;
  }
  // An open end is left blank: a minimum of 0 alone reads "0 to ", and a field with neither bound
  // gets an empty cell. The stream prints 0.5 as "0.5", where std::to_string would give
  // "0.500000".
  auto range = [](const FieldInfo& f) -> std::string {
    if (!f.min && !f.max) return "";
    auto number = [](double v) {
      std::ostringstream s;
      s << v;
      return s.str();
    };
    return (f.min ? number(*f.min) : "") + " to " + (f.max ? number(*f.max) : "");
  };
  // "a component reference {"ref": path, ...}" reads as "a component reference" in a table.
  auto kind = [](const FieldInfo& f) { return f.typeLabel.substr(0, f.typeLabel.find(" {")); };
  // The widest cell of each column is measured first, since the rows can only be lined up once
  // every width is known.
  size_t nameWidth = 0, typeWidth = 0, unitWidth = 0, rangeWidth = 0;
  for (const FieldInfo& f : type->fields) {
    nameWidth = std::max(nameWidth, f.name.size());
    typeWidth = std::max(typeWidth, kind(f).size());
    unitWidth = std::max(unitWidth, f.unit.size());
    rangeWidth = std::max(rangeWidth, range(f).size());
  }
  // 7 is the length of "(value)" and 2 that of "()", the suffixes added when the handlers are
  // printed. Fields and handlers share this width, so both tables line up.
  for (const HandlerInfo& h : type->handlers) nameWidth = std::max(nameWidth, h.name.size() + (h.arity ? 7 : 2));
  // The subtraction is unsigned, so width must be at least the text's length; the measuring loops
  // above see to that. A 4-letter name in a 6-wide column gets 4 spaces, 2 of them the gap.
  auto pad = [](const std::string& s, size_t width) { return s + std::string(width - s.size() + 2, ' '); };
  out << type->name << (type->description.empty() ? "" : ": " + type->description) << "\n";
  out << "\nfields (" << type->fields.size() << "):\n";
  for (const FieldInfo& f : type->fields)
    out << "  " << pad(f.name, nameWidth) << pad(kind(f), typeWidth) << pad(f.unit, unitWidth) << pad(range(f), rangeWidth)
        << (f.runtime ? "run-time  " : "          ") << f.description << "\n";
  out << "\nhandlers (" << type->handlers.size() << "):\n";
  for (const HandlerInfo& h : type->handlers)
    out << "  " << pad(h.name + (h.arity ? "(value)" : "()"), nameWidth) << h.description
        << (h.arity ? " (argument: " + h.argLabel + ")" : "") << "\n";
  return 0;
}

}  // namespace

int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app{"Liftyard: drive a truck crane, lift and deliver cargo.", "liftyard"};
  // Zero subcommands are allowed, so a bare "liftyard" parses and falls through to play with empty
  // options, which opens the main menu.
  app.require_subcommand(0, 1);

  std::string playScene, playDataDir, playReplay;
  CLI::App* playCommand = app.add_subcommand("play", "Play in a window (the default).");
  playCommand->add_option("SCENE", playScene, "A scene name from the build list, or a scene file");
  playCommand->add_option("--data-dir", playDataDir, "Folder of the saved settings and progress");
  playCommand->add_option("--replay", playReplay, "Show a replay file (the data folder's replays/ keeps each scene's latest run)");

  SimOptions sim;
  CLI::App* simCommand = app.add_subcommand("sim", "Run a scene headless, printing one JSON line per reported frame.");
  simCommand->add_option("SCENE", sim.scene, "A scene name from the build list, or a scene file")->required();
  simCommand->add_option("--frames", sim.frames, "Frames to run (default 60)")->check(CLI::Range(1, 100000000));
  simCommand->add_option("--dt", sim.dt, "Frame delta in seconds (default 1/60)");
  simCommand->add_option("--input", sim.inputFile, "JSON array of input events");
  // The option fills a list, and without the limit of one value each it would also swallow the
  // words after it: in "--watch log serbest" the scene name would be taken as a second watch.
  simCommand->add_option("--watch", sim.watches, "A value to print: Path, Path.localPosition, Path.localEuler, Path.active, "
                                                 "Path#Type.field or log (repeatable)")
      ->allow_extra_args(false);
  simCommand->add_option("--every", sim.every, "Print every K-th frame (default: only the last)")->check(CLI::Range(1, 100000000));
  simCommand->add_option("--data-dir", sim.dataDir, "Folder of the saved settings and progress");
  simCommand->add_option("--seed", sim.seed, "Seed of the game's random numbers (default 1)");
  simCommand->add_option("--screenshot", sim.screenshot, "Write a PNG of the last frame");
  simCommand->add_option("--size", sim.size, "Screen size WxH in pixels for the UI and the screenshot (default 1280x720)");
  simCommand->add_flag("--list", sim.list, "Print the object tree with tags and component types, then exit");

  std::string validatePath;
  CLI::App* validateCommand = app.add_subcommand("validate", "Check scene and prefab files (default: every one under assets/).");
  validateCommand->add_option("PATH", validatePath, "A content file or folder");

  std::string describeType;
  CLI::App* describeCommand = app.add_subcommand("describe", "Print a component type's fields and handlers with what they mean.");
  describeCommand->add_option("TYPE", describeType, "A component type name, as a scene's \"type\" names it")->required();

  // CLI11's vector overload takes the arguments last first: {"sim", "serbest"} is passed as
  // {"serbest", "sim"}.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    // CallForHelp derives from ParseError, so its handler has to stay first or a request for help
    // would be answered as an error.
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << (app.get_subcommands().empty() ? app.help() : app.get_subcommands().front()->help());
    return 0;
  } catch (const CLI::ParseError& e) {
    // Names the subcommand that was reached, so the hint points at its own help, such as "liftyard
    // sim --help".
    std::string scope = app.get_subcommands().empty() ? "liftyard" : "liftyard " + app.get_subcommands().front()->get_name();
    err << scope << ": " << e.what() << " (see " << scope << " --help)\n";
    return 2;
  }
  // The values alone cannot tell an explicit "--frames 60" from the default, so whether each
  // option was given is passed on as well.
  sim.framesGiven = simCommand->count("--frames") > 0;
  sim.dtGiven = simCommand->count("--dt") > 0;
  sim.seedGiven = simCommand->count("--seed") > 0;
  if (*simCommand) return runSim(sim, out, err);
  if (*validateCommand) return validate(validatePath, out, err);
  if (*describeCommand) return describe(describeType, out, err);
  return play(playScene, playDataDir, playReplay, err);
}

int runCommand(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Each command answers its own errors; this is the last guard, so nothing ends in an abort.
  int status = 2;
  try {
    status = runCommand(args, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "liftyard: " << e.what() << "\n";
  }
  // Output lost on a full disk or a closed pipe is a failure of its own.
  if (!std::cout.flush() && status == 0) {
    // Reached only when the command itself succeeded: a failed command keeps its status, and lost
    // output turns 0 into 1.
    std::cerr << "liftyard: cannot write the output (" << std::strerror(errno) << ")\n";
    if (status == 0) status = 1;
  }
  return status;
}

}  // namespace ly
