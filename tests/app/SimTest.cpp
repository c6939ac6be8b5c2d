/*
 * Runs the sim command in this process on a small probe scene or the demo and checks its JSON
 * lines, logs, screenshots, messages and exit status. SimProbe copies the input it meets into
 * fields, and watch paths bring those fields back out in the command's output, so one run checks
 * both the feeding of events and the reading of values. Bad arguments and files go through a table
 * of cases that share one parameterised test. The last tests use HeadlessScene, which steps a
 * scene directly, without the command.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "app/Command.h"
#include "host/content/BuildList.h"
#include "host/core/Log.h"
#include "support/HeadlessScene.h"

namespace ly {
namespace {

// Records what the runner fed it, as a scene's component would see it.
struct SimProbe : Component {
  bool keyHeld = false;
  // Grows by one for each frame that reports a fresh press, so a key that is merely held does not
  // raise it.
  int keyPresses = 0;
  float vertical = 0.f;
  int bumps = 0;
  float lastAdded = 0.f;
  int pointerDowns = 0;
  int pointerUps = 0;
  int lastPointerId = -1;
  // A running total over all frames, unlike mouse and mouseHeld, which show the latest frame only.
  int pointerSamples = 0;
  Vec2 mouse{0.f};
  bool mouseHeld = false;
  // Left unset by the test scenes, so that the third bump has a missing reference to trip over.
  Ref<GameObject> buddy;

  // The order of the fields is also the order in which the unknown-field message lists them.
  // Adding, renaming or moving one here changes the text expected by the UnknownWatchField case.
  static void describe(TypeBuilder<SimProbe>& t) {
    t.field("keyHeld", &SimProbe::keyHeld)
        .field("keyPresses", &SimProbe::keyPresses)
        .field("vertical", &SimProbe::vertical)
        .field("bumps", &SimProbe::bumps)
        .field("lastAdded", &SimProbe::lastAdded)
        .field("pointerDowns", &SimProbe::pointerDowns)
        .field("pointerUps", &SimProbe::pointerUps)
        .field("lastPointerId", &SimProbe::lastPointerId)
        .field("pointerSamples", &SimProbe::pointerSamples)
        .field("mouse", &SimProbe::mouse)
        .field("mouseHeld", &SimProbe::mouseHeld)
        .field("buddy", &SimProbe::buddy)
        .handler("bump", &SimProbe::bump)
        .handler("add", &SimProbe::add);
  }
  void onFrame() override {
    Input& in = world().input();
    keyHeld = in.held(KeyCode::Q);
    // pressed() counts as 0 or 1 here.
    keyPresses += in.pressed(KeyCode::Q);
    vertical = in.axis("Vertical");
    pointerSamples += static_cast<int>(in.pointerEvents().size());
    mouse = in.mousePosition();
    mouseHeld = in.mouseHeld(0);
  }
  // Reached by the scripted press of this object's path, which carries the pointer id along; the
  // id is kept so the test can see it arrive.
  void onPointerDown(const PointerEvent& e) override {
    ++pointerDowns;
    lastPointerId = e.pointerId;
  }
  void onPointerUp(const PointerEvent&) override { ++pointerUps; }
  // The count is raised and logged before the line that can fail, so a failing third bump still
  // counts and a fourth one reads 4.
  void bump() {
    ++bumps;
    Log::info("probe", "bumped " + std::to_string(bumps));
    if (bumps == 3) buddy->setName("never");  // a missing reference: logged, the run goes on
  }
  // Adds up its arguments despite the field's name: after calls with 2.5 and 1 the field reads
  // 3.5.
  void add(float v) { lastAdded += v; }
};

class SimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The type must be registered before a scene that names it is loaded. The registry outlives a
    // single test, so this same name is added again for the next one.
    Registry::instance().add<SimProbe>("SimProbe");
    std::string pattern = (std::filesystem::temp_directory_path() / "liftyard-simtest-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    // One probe sits on an active button two levels down and another on an inactive object, so a
    // test can compare a control that takes input with one that does not. Rig is moved and turned,
    // which makes its pose easy to tell from a default one.
    write("scenes/probe.json", R"({"name": "probe", "objects": [
      {"name": "Rig", "position": [1, 2, 3], "rotation": [0, 90, 0], "children": [
        {"name": "Panel", "children": [{"name": "Button", "position": [100, 50, 0], "components": [{"type": "SimProbe"}]}]},
        {"name": "Hidden", "active": false, "components": [{"type": "SimProbe"}]}]}]})");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string write(const std::string& name, const std::string& text) {
    // Makes the parent folder first, so a name such as "scenes/probe.json" works in an empty
    // temporary folder.
    std::filesystem::create_directories((dir / name).parent_path());
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }

  struct Result {
    int status;
    std::string out;
    std::string err;
  };
  Result run(std::vector<std::string> args) {
    std::ostringstream out, err;
    // Each command gets the test's own data folder, so nothing is kept between tests or written to
    // the user's own data.
    args.insert(args.end(), {"--data-dir", (dir / "data").string()});
    int status = runCommand(args, out, err);
    return {status, out.str(), err.str()};
  }
  std::string probeScene() { return (dir / "scenes/probe.json").string(); }

  std::filesystem::path dir;
};

TEST_F(SimTest, EveryEventAndWatchKind) {
  // The events are out of frame order on purpose: frame 2 comes before frame 1. They must take
  // effect by their frame numbers, not by their place in the file.
  std::string input = write("input.json", R"([
    {"frame": 0, "key": "Q", "down": true},
    {"frame": 2, "key": "Q", "down": false},
    {"frame": 1, "axis": "Vertical", "value": 1},
    {"frame": 1, "call": "Rig/Panel/Button#SimProbe.bump"},
    {"frame": 1, "call": "Rig/Panel/Button#SimProbe.add", "args": [2.5]},
    {"frame": 2, "press": "Rig/Panel/Button", "id": 3},
    {"frame": 3, "release": "Rig/Panel/Button"},
    {"frame": 3, "press": "Rig/Hidden"},
    {"frame": 2, "pointer": {"id": 0, "x": 100, "y": 200, "down": true}},
    {"frame": 2, "pointer": {"id": 2, "x": 5, "y": 6, "down": true}}
  ])");
  // With --every 1 each of the four frames prints a line, so lines[n] below is frame n.
  auto r = run({"sim", probeScene(), "--frames", "4", "--every", "1", "--input", input, "--watch", "Rig", "--watch",
                "Rig/Panel/Button.localPosition", "--watch", "Rig.localEuler", "--watch", "Rig/Hidden.active", "--watch",
                "Rig/Panel/Button#SimProbe.keyHeld", "--watch", "Rig/Panel/Button#SimProbe.keyPresses", "--watch",
                "Rig/Panel/Button#SimProbe.vertical", "--watch", "Rig/Panel/Button#SimProbe.bumps", "--watch",
                "Rig/Panel/Button#SimProbe.lastAdded", "--watch", "Rig/Panel/Button#SimProbe.pointerDowns", "--watch",
                "Rig/Panel/Button#SimProbe.pointerUps", "--watch", "Rig/Panel/Button#SimProbe.lastPointerId", "--watch",
                "Rig/Panel/Button#SimProbe.pointerSamples", "--watch", "Rig/Panel/Button#SimProbe.mouse", "--watch",
                "Rig/Panel/Button#SimProbe.mouseHeld", "--watch", "Rig/Hidden#SimProbe.pointerDowns", "--watch", "log"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<Json> lines;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
  ASSERT_EQ(lines.size(), 4u);
  const Json& v0 = lines[0]["values"];
  EXPECT_EQ(lines[0]["frame"], 0);
  // The time is read after the step, so frame 0 already shows one frame of 1/60 s.
  EXPECT_NEAR(lines[0]["time"].get<double>(), 1.0 / 60, 1e-6);
  // An object's path with no field gives its pose: the position, then the rotation as angles in
  // degrees.
  EXPECT_EQ(v0["Rig"], Json::parse("[[1, 2, 3], [0, 90, 0]]"));
  EXPECT_EQ(v0["Rig.localEuler"], Json::parse("[0, 90, 0]"));
  EXPECT_EQ(v0["Rig/Panel/Button.localPosition"], Json::parse("[100, 50, 0]"));
  EXPECT_EQ(v0["Rig/Hidden.active"], false);
  EXPECT_EQ(v0["Rig/Panel/Button#SimProbe.keyHeld"], true);
  EXPECT_EQ(v0["Rig/Panel/Button#SimProbe.vertical"], 0);
  const Json& v1 = lines[1]["values"];
  EXPECT_EQ(v1["Rig/Panel/Button#SimProbe.keyPresses"], 1);  // pressed in one frame only
  EXPECT_EQ(v1["Rig/Panel/Button#SimProbe.vertical"], 1);    // an axis holds at once
  EXPECT_EQ(v1["Rig/Panel/Button#SimProbe.bumps"], 1);
  EXPECT_EQ(v1["Rig/Panel/Button#SimProbe.lastAdded"], 2.5);
  EXPECT_EQ(v1["log"], Json::parse(R"(["[probe] info: bumped 1"])"));
  const Json& v2 = lines[2]["values"];
  EXPECT_EQ(v2["Rig/Panel/Button#SimProbe.keyHeld"], false);
  EXPECT_EQ(v2["Rig/Panel/Button#SimProbe.vertical"], 1);  // still held
  // One press by path reached the button. The two pointer events of the same frame did not add to
  // this count.
  EXPECT_EQ(v2["Rig/Panel/Button#SimProbe.pointerDowns"], 1);
  EXPECT_EQ(v2["Rig/Panel/Button#SimProbe.lastPointerId"], 3);
  // Two comes from the pointer events with ids 0 and 2. The press by path calls the handler and
  // leaves no sample.
  EXPECT_EQ(v2["Rig/Panel/Button#SimProbe.pointerSamples"], 2);
  // The mouse follows pointer 0, at (100, 200), and not pointer 2, which went down at (5, 6) in
  // the same frame.
  EXPECT_EQ(v2["Rig/Panel/Button#SimProbe.mouse"], Json::parse("[100, 200]"));
  EXPECT_EQ(v2["Rig/Panel/Button#SimProbe.mouseHeld"], true);
  // The log watch holds only what was logged since the line before, so a quiet frame gives an
  // empty array.
  EXPECT_EQ(v2["log"], Json::array());
  const Json& v3 = lines[3]["values"];
  EXPECT_EQ(v3["Rig/Panel/Button#SimProbe.pointerUps"], 1);
  EXPECT_EQ(v3["Rig/Panel/Button#SimProbe.pointerSamples"], 2);  // pointer samples last one frame
  EXPECT_EQ(v3["Rig/Hidden#SimProbe.pointerDowns"], 0);          // an inactive control is not pressed
  EXPECT_EQ(v3["log"], Json::parse(R"(["[sim] warning: press on inactive \"Rig/Hidden\" does nothing"])"));
}

TEST_F(SimTest, EveryKthFrameAndTheLast) {
  // Frames 0 to 6 in groups of three end at 2 and 5. Frame 6 ends no group and is printed because
  // it is the last.
  auto r = run({"sim", "demo", "--frames", "7", "--every", "3", "--watch", "Turntable.active"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The whole text is compared, so the spacing and the digits of the times are fixed too. The
  // times are sums of single-precision steps, hence 0.050000004 and not 0.05.
  EXPECT_EQ(r.out,
            "{\"frame\": 2, \"time\": 0.050000004, \"values\": {\"Turntable.active\": true}}\n"
            "{\"frame\": 5, \"time\": 0.10000001, \"values\": {\"Turntable.active\": true}}\n"
            "{\"frame\": 6, \"time\": 0.116666675, \"values\": {\"Turntable.active\": true}}\n");
  // Without --every only the last frame is printed: 30 frames of 0.05 s end at 1.5 s. With no
  // watches the values are an empty object.
  auto only = run({"sim", "demo", "--frames", "30", "--dt", "0.05"});
  EXPECT_EQ(only.out, "{\"frame\": 29, \"time\": 1.5, \"values\": {}}\n");
}

TEST_F(SimTest, DemoRunsAndTheSameInputGivesTheSameBytes) {
  std::string input = write("input.json", R"([
    {"frame": 10, "axis": "Vertical", "value": -0.5},
    {"frame": 20, "call": "Turntable#DemoSpinner.reverse"},
    {"frame": 30, "key": "P", "down": true},
    {"frame": 40, "press": "Post Right/Top"},
    {"frame": 50, "call": "Post Left/Top#DemoSpinner.setSpeed", "args": [200]}
  ])");
  std::vector<std::string> args{"sim", "demo", "--frames", "90", "--every", "15", "--seed", "7", "--input", input,
                                "--watch", "Turntable", "--watch", "Post Left/Top.localEuler", "--watch",
                                "Post Right/Top.localEuler", "--watch", "Watcher", "--watch", "log"};
  auto first = run(args);
  // The second run finds the data folder that the first one left behind and must still print the
  // same bytes.
  auto second = run(args);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, second.out);
  std::vector<Json> lines;
  std::istringstream in(first.out);
  for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
  // 90 frames printed every 15 give the frames 14, 29, 44, 59, 74 and 89.
  ASSERT_EQ(lines.size(), 6u);
  // The turntable turned at 45°/s for ten frames; half "Vertical" takes 45°/s off it.
  EXPECT_NEAR(lines[0]["values"]["Turntable"][1][1].get<double>(), 45.0 * 10 / 60, 1e-3);
  // This line covers frames 15 to 29, so the message of the call at frame 20 appears here although
  // frame 20 itself is not printed.
  EXPECT_EQ(lines[1]["values"]["log"], Json::parse(R"(["[demo] info: spinner reversed"])"));
  // Covers frames 30 to 44, which take in both the key at 30 and the press at 40.
  EXPECT_EQ(lines[2]["values"]["log"], Json::parse(R"(["[demo] info: spinner paused", "[demo] info: spinner paused"])"));
  // Held by the pointer, the right post stops; the left post was paused by its key.
  EXPECT_EQ(lines[4]["values"]["Post Right/Top.localEuler"], lines[5]["values"]["Post Right/Top.localEuler"]);
}

TEST_F(SimTest, ScreenshotOfTheLastFrame) {
  std::string png = (dir / "shot.png").string();
  auto r = run({"sim", "demo", "--frames", "2", "--screenshot", png});
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(png, std::ios::binary);
  char magic[4] = {};
  in.read(magic, 4);
  // A PNG file starts with one non-text byte followed by the letters PNG, so the first byte is
  // skipped.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(SimTest, SizeSetsTheScreenshotAndTheUiScreen) {
  std::string png = (dir / "phone.png").string();
  auto r = run({"sim", "demo", "--frames", "2", "--size", "2340x1080", "--screenshot", png});
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(png, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), 24);
  // PNG stores numbers with the highest byte first. After the 8-byte signature and the 8 bytes of
  // chunk length and type come the width at byte 16 and the height at byte 20. The width 2340 is
  // stored as 0, 0, 9, 36, since 9 * 256 + 36 = 2340.
  auto be32 = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
  EXPECT_EQ(be32(16), 2340);
  EXPECT_EQ(be32(20), 1080);
}

TEST_F(SimTest, ListPrintsTheTreeAndExits) {
  auto r = run({"sim", probeScene(), "--list"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Each level is indented by two spaces, and children follow their parent in scene order. The
  // output ends with the tree: no frame line comes after it.
  EXPECT_EQ(r.out,
            "Rig  tag: Untagged  components: none\n"
            "  Rig/Panel  tag: Untagged  components: none\n"
            "    Rig/Panel/Button  tag: Untagged  components: SimProbe\n"
            "  Rig/Hidden  tag: Untagged  (inactive)  components: SimProbe\n");
}

TEST_F(SimTest, HandlerErrorsAreLoggedAndTheRunGoesOn) {
  // Three bumps fall in frame 0 and the third one fails on the unset reference. The fourth, a
  // frame later, shows that the component still takes calls.
  std::string input = write("input.json", R"([
    {"frame": 0, "call": "Rig/Panel/Button#SimProbe.bump"}, {"frame": 0, "call": "Rig/Panel/Button#SimProbe.bump"},
    {"frame": 0, "call": "Rig/Panel/Button#SimProbe.bump"}, {"frame": 1, "call": "Rig/Panel/Button#SimProbe.bump"}])");
  auto r = run({"sim", probeScene(), "--frames", "2", "--input", input, "--watch", "Rig/Panel/Button#SimProbe.bumps"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"Rig/Panel/Button#SimProbe.bumps\": 4"), std::string::npos) << r.out;
  // The message names the component type, the object and the handler, so a scene's maker can find
  // the call that failed.
  EXPECT_NE(r.err.find("SimProbe on 'Button' (handler bump)"), std::string::npos) << r.err;
}

TEST_F(SimTest, AnOverflowedWorldPositionIsNotReadAsAGoneObject) {
  // Both positions fit a float, but their sum, 6e38, is beyond its limit of about 3.4e38, so the
  // child's world x becomes infinite while its y stays at -1.
  std::string scene = write("scenes/far.json", R"({"name": "far", "objects": [
      {"name": "Far", "position": [3e38, 0, 0], "children": [{"name": "Farther", "position": [3e38, -1, 0]}]}]})");
  auto r = run({"sim", scene, "--frames", "1", "--watch", "Far/Farther"});
  EXPECT_EQ(r.status, 0) << r.err;
  // JSON has no number for infinity, so it is printed as the string "inf".
  EXPECT_NE(r.out.find(R"("Far/Farther": [["inf",-1.0,0.0],)"), std::string::npos) << r.out;
}

// A stream that takes nothing, as a full disk does.
struct FullDisk : std::streambuf {
  // The stream buffer has no space of its own, so each character written ends up here, and the
  // end-of-file result makes the stream go bad.
  int overflow(int) override { return traits_type::eof(); }
};

TEST_F(SimTest, OutputThatCannotBeWrittenEndsTheRunWithAMessage) {
  FullDisk full;
  std::ostream out(&full);
  std::ostringstream err;
  // Calls runCommand directly because run() supplies its own output streams. The status is 1, for
  // a run that failed on the way, where bad arguments and input give 2.
  int status = runCommand({"sim", "demo", "--frames", "100000", "--every", "1", "--data-dir", (dir / "data").string()}, out, err);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err.str().rfind("liftyard sim: cannot write the output (", 0), 0u) << err.str();
}

// One failing command line. Arguments that start with a dollar sign are placeholders, which the
// test replaces with paths in its temporary folder.
struct BadRun {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores only.
  const char* label;
  std::vector<std::string> args;
  const char* input;  // written to input.json when set
  // The whole expected text without its final newline, with DIR in place of the temporary folder.
  // One that ends in "..." is compared only up to the dots.
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadRun. Without it a failing case would be shown as raw bytes.
void PrintTo(const BadRun& c, std::ostream* os) { *os << c.label; }

// Takes the probe scene, folder and helpers from SimTest and adds only the parameter.
class SimErrorTest : public SimTest, public ::testing::WithParamInterface<BadRun> {};

TEST_P(SimErrorTest, OneMessageAndStatusTwo) {
  const BadRun& c = GetParam();
  // The position is a word where three numbers are needed; the message must point at that spot.
  write("scenes/broken.json", "{\"name\": \"broken\", \"objects\": [{\"name\": \"A\", \"position\": \"up\"}]}");
  std::vector<std::string> args;
  // Taken by value, because the parameter is const and shared while the placeholders are replaced
  // in the copy.
  for (auto a : c.args) {
    // A case that uses this placeholder must also set input, since a null pointer cannot be turned
    // into a string.
    if (a == "$input") a = write("input.json", c.input);
    if (a == "$probe") a = probeScene();
    if (a == "$broken") a = (dir / "scenes/broken.json").string();
    if (a == "$escape") a = write("scenes/escape.json", R"({"name": "e", "objects": [{"prefab": "../../etc/passwd"}]})");
    if (a == "$fifo") {
      a = (dir / "fifo").string();
      // Nothing ever writes to this FIFO, so a plain open for reading would wait without end. The
      // command has to look at the kind of file before it opens it.
      ASSERT_EQ(mkfifo(a.c_str(), 0644), 0);
    }
    args.push_back(a);
  }
  auto r = run(args);
  EXPECT_EQ(r.status, 2);
  std::string err = r.err;
  size_t at = err.find(dir.string());
  // A message may hold the folder more than once, so each one is replaced. The loop ends because
  // "DIR" does not contain the folder's path.
  while (at != std::string::npos) {
    err.replace(at, dir.string().size(), "DIR");
    at = err.find(dir.string());
  }
  // A message ending in "..." names the build list's scenes, which grow with the game.
  std::string expected = c.message;
  // The three dots are cut from the expected text and the real message is cut to the same length,
  // so whatever follows is ignored. In the other branch the added newline makes sure that nothing
  // comes after the message.
  if (expected.size() > 3 && expected.compare(expected.size() - 3, 3, "...") == 0)
    EXPECT_EQ(err.substr(0, expected.size() - 3), expected.substr(0, expected.size() - 3)) << err;
  else
    EXPECT_EQ(err, expected + "\n");
  // Errors go to the error stream alone, so a program that reads the output is not handed a
  // partial result.
  EXPECT_EQ(r.out, "");
}

// The table is built before any SetUp has run, when the temporary folder does not exist yet, so
// the cases hold this placeholder and not a path.
const char* const kProbe = "$probe";

// A few values sit just past a limit: 1e39 is a fine double but too large for a float, and in the
// broken JSON the stray bracket is the 14th character, as the message says. Errors in an input
// file name the spot by its path, so "/0/args" is the args entry of the first event. The function
// at the end names each test after its label, as in
// Cases/SimErrorTest.OneMessageAndStatusTwo/ZeroFrames.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimErrorTest,
    ::testing::Values(
        BadRun{"MistypedScene", {"sim", "dmeo"}, nullptr,
               "liftyard sim: no scene named \"dmeo\" in the build list (did you mean \"demo\"?) (scenes: ..."},
        BadRun{"MissingSceneFile", {"sim", "scenes/nope.json"}, nullptr,
               "liftyard sim: scenes/nope.json: no such file (looked for " LIFTYARD_SOURCE_DIR "/assets/scenes/nope.json and in the working folder)"},
        BadRun{"BrokenSceneFile", {"sim", "$broken"}, nullptr,
               "liftyard sim: DIR/scenes/broken.json: /objects/0/position: expected an array of 3 numbers, got a string"},
        BadRun{"UnknownWatchObject", {"sim", kProbe, "--watch", "Rig/Pannel/Button"}, nullptr,
               "liftyard sim: unknown watch path \"Rig/Pannel/Button\": no object \"Rig/Pannel/Button\": no \"Pannel\" among "
               "\"Rig\"'s children (did you mean \"Panel\"?) (Panel, Hidden)"},
        BadRun{"UnknownWatchField", {"sim", kProbe, "--watch", "Rig/Panel/Button#SimProbe.bumbs"}, nullptr,
               "liftyard sim: unknown watch path \"Rig/Panel/Button#SimProbe.bumbs\": SimProbe has no field \"bumbs\" (did you mean "
               "\"bumps\"?) (fields: keyHeld, keyPresses, vertical, bumps, lastAdded, pointerDowns, pointerUps, lastPointerId, "
               "pointerSamples, mouse, mouseHeld, buddy)"},
        BadRun{"WatchComponentNotThere", {"sim", kProbe, "--watch", "Rig#SimProbe.bumps"}, nullptr,
               "liftyard sim: unknown watch path \"Rig#SimProbe.bumps\": \"Rig\" has no SimProbe component"},
        BadRun{"BadWatchShape", {"sim", kProbe, "--watch", "Rig#SimProbe"}, nullptr,
               "liftyard sim: watch \"Rig#SimProbe\": expected Path/To/Object#TypeName.field"},
        BadRun{"ZeroFrames", {"sim", "demo", "--frames", "0"}, nullptr,
               "liftyard sim: --frames: Value 0 not in range 1 to 100000000 (see liftyard sim --help)"},
        BadRun{"NegativeDelta", {"sim", "demo", "--dt", "-1"}, nullptr,
               "liftyard sim: --dt: expected a frame delta above 0 seconds"},
        BadRun{"UnknownOption", {"sim", "demo", "--frame", "3"}, nullptr,
               "liftyard sim: The following arguments were not expected: 3 --frame (see liftyard sim --help)"},
        BadRun{"BadSize", {"sim", "demo", "--size", "1280*720"}, nullptr,
               "liftyard sim: --size: expected WIDTHxHEIGHT in pixels, each 1 to 16384 (like 2340x1080), got \"1280*720\""},
        BadRun{"ZeroSize", {"sim", "demo", "--size", "0x720"}, nullptr,
               "liftyard sim: --size: expected WIDTHxHEIGHT in pixels, each 1 to 16384 (like 2340x1080), got \"0x720\""},
        BadRun{"NoScene", {"sim"}, nullptr, "liftyard sim: SCENE is required (see liftyard sim --help)"},
        BadRun{"MissingInputFile", {"sim", "demo", "--input", "/nonexistent/in.json"}, nullptr,
               "liftyard sim: /nonexistent/in.json: cannot read the input file"},
        BadRun{"InputNotJson", {"sim", "demo", "--input", "$input"}, "[{\"frame\": 1,]",
               "liftyard sim: DIR/input.json: bad JSON at line 1, column 14: syntax error while parsing object key - unexpected ']'; "
               "expected string literal"},
        BadRun{"EventWithoutFrame", {"sim", "demo", "--input", "$input"}, R"([{"key": "Q", "down": true}])",
               "liftyard sim: DIR/input.json: /0: expected a \"frame\" number of 0 or more"},
        BadRun{"BadKeyName", {"sim", "demo", "--input", "$input"}, R"([{"frame": 0, "key": "Qq", "down": true}])",
               "liftyard sim: DIR/input.json: /0/key: unknown key \"Qq\""},
        BadRun{"UnknownAxis", {"sim", "demo", "--input", "$input"}, R"([{"frame": 0, "axis": "vertical", "value": 1}])",
               "liftyard sim: DIR/input.json: /0/axis: unknown axis \"vertical\" (did you mean \"Vertical\"?) (axes: Horizontal, "
               "Vertical, Mouse X, Mouse Y, Mouse ScrollWheel)"},
        BadRun{"TwoActions", {"sim", "demo", "--input", "$input"}, R"([{"frame": 0, "press": "A", "release": "A"}])",
               "liftyard sim: DIR/input.json: /0: expected one action, got 2"},
        BadRun{"UnknownHandler", {"sim", "demo", "--input", "$input"}, R"([{"frame": 0, "call": "Turntable#DemoSpinner.revers"}])",
               "liftyard sim: DIR/input.json: /0/call: DemoSpinner has no handler \"revers\" (did you mean \"reverse\"?) (handlers: "
               "reverse, setSpeed)"},
        BadRun{"WrongArguments", {"sim", "demo", "--input", "$input"}, R"([{"frame": 0, "call": "Turntable#DemoSpinner.setSpeed"}])",
               "liftyard sim: DIR/input.json: /0/args: DemoSpinner.setSpeed takes one argument, a number, got 0"},
        BadRun{"WrongArgumentType", {"sim", "demo", "--input", "$input"},
               R"([{"frame": 0, "call": "Turntable#DemoSpinner.setSpeed", "args": ["fast"]}])",
               "liftyard sim: DIR/input.json: /0/args: expected a number, got a string"},
        BadRun{"CallOnMissingObject", {"sim", kProbe, "--input", "$input"}, R"([{"frame": 2, "call": "Rgi#SimProbe.bump"}])",
               "liftyard sim: DIR/input.json: /0/call: no object \"Rgi\": no \"Rgi\" among the scene's root objects (did you mean "
               "\"Rig\"?) (Rig)"},
        BadRun{"PressOnMissingObject", {"sim", kProbe, "--input", "$input"}, R"([{"frame": 0, "press": "Rig/Panel/Go"}])",
               "liftyard sim: DIR/input.json: /0: no object \"Rig/Panel/Go\": no \"Go\" among \"Rig/Panel\"'s children (Button)"},
        BadRun{"AxisValueBeyondAFloat", {"sim", "demo", "--input", "$input"}, R"([{"frame": 0, "axis": "Vertical", "value": 1e39}])",
               "liftyard sim: DIR/input.json: /0/value: expected a number that fits a float (up to 3.4e38 either way)"},
        BadRun{"PointerBeyondAFloat", {"sim", "demo", "--input", "$input"}, R"([{"frame": 0, "pointer": {"x": 1, "y": -1e39}}])",
               "liftyard sim: DIR/input.json: /0/pointer/y: expected a number of pixels that fits a float (up to 3.4e38 either way)"},
        BadRun{"ArgumentsNestedTooDeep", {"sim", "demo", "--input", "$input"},
               R"([{"frame": 0, "call": "Turntable#DemoSpinner.setSpeed", "args": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[)"
               R"([[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]])"
               R"(]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}])",
               "liftyard sim: DIR/input.json: /0/args/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0"
               "/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0: arrays and "
               "objects nested deeper than the limit of 100"},
        BadRun{"InputFileIsAFifo", {"sim", "demo", "--input", "$fifo"}, nullptr,
               "liftyard sim: DIR/fifo: is not a regular file (a device, FIFO or socket); only files are read"},
        BadRun{"ScenePlacesAPrefabOutsideTheAssets", {"sim", "$escape"}, nullptr,
               "liftyard sim: DIR/scenes/escape.json: /objects/0/prefab: a path that climbs out with \"..\"; asset paths stay inside "
               "the assets folder"}),
    [](const ::testing::TestParamInfo<BadRun>& info) { return std::string(info.param.label); });

TEST(HeadlessSceneTest, DrivesTheDemoLikeAPlayer) {
  HeadlessScene scene("demo");
  EXPECT_EQ(scene.world().activeSceneIndex(), BuildList::load().indexOf("demo"));
  EXPECT_EQ(scene.world().activeSceneName(), "demo");
  scene.run(60);
  // 60 frames at 1/60 s make one second, and at 45 degrees a second that is 45 degrees about the y
  // axis, which is index 1.
  EXPECT_NEAR(scene.watch("Turntable.localEuler")[1].get<double>(), 45.0, 1e-3);
  scene.key("Space", true);
  // The key needs at least one frame while it is down, or the scene would not see it. The angle
  // checked below allows no turn in this frame either, as a single one would add 0.75 degrees.
  scene.run(1);
  scene.key("Space", false);
  scene.run(30);
  EXPECT_NEAR(scene.watch("Turntable.localEuler")[1].get<double>(), 45.0, 1e-3);  // paused
  scene.call("Turntable#DemoSpinner.setSpeed", {90});
  EXPECT_EQ(scene.watch("Turntable#DemoSpinner.degreesPerSecond"), 90);
  // A path that names nothing throws here, so a mistyped path in a test cannot pass as an empty
  // value.
  EXPECT_THROW(scene.watch("Nothing"), SimError);
}

TEST(HeadlessSceneTest, AnUnknownSceneRequestKeepsTheRunningScene) {
  HeadlessScene scene("demo");
  // Created after the scene has loaded, so messages from loading are not counted.
  LogCapture log;
  scene.world().requestScene("Level 99");
  // The request is acted on during a step, so one frame has to run before its result can be seen.
  scene.run(1);
  EXPECT_NE(scene.world().find("Turntable"), nullptr);
  EXPECT_EQ(scene.world().activeSceneName(), "demo");
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(log.errors()[0].text.rfind("no scene named \"Level 99\" in the build list (scenes: ", 0), 0u)
      << log.errors()[0].text;
  EXPECT_NE(log.errors()[0].text.find("; staying in this scene"), std::string::npos);
  // Emptied so that the next check counts the second refusal alone.
  log.clear();
  // An index three past the number of scenes is out of range however many scenes the build list
  // holds.
  scene.world().requestScene(static_cast<int>(BuildList::load().scenes().size()) + 3);
  scene.run(1);
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(scene.world().activeSceneName(), "demo");
  // A valid request after two refused ones, to show that they left nothing behind that blocks a
  // change of scene.
  scene.world().requestScene(BuildList::load().indexOf("demo"));
  scene.run(1);
  EXPECT_NE(scene.world().find("Turntable"), nullptr);
  EXPECT_EQ(scene.world().activeSceneName(), "demo");
}

}  // namespace
}  // namespace ly
