/*
 * Plays scenes while a recorder watches, then checks that the recorded run can be saved, read back
 * and played again with the same result. recordScriptedRun makes the run in this process through
 * SceneRunner, and the saved file then goes through the same command entry that a user's arguments
 * would take. The recorded game and the replaying command use different data folders, "played" and
 * "data", so a replay has to carry what it needs with it. Other tests look at the replay saved
 * when a scene ends, at damaged replays and at the text form itself.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "app/Command.h"
#include "app/Game.h"
#include "app/InputRecorder.h"
#include "app/Replay.h"
#include "host/platform/HeadlessPlatform.h"
#include "host/store/SaveStore.h"
#include "host/ui/RectTransform.h"

namespace ly {
namespace {

// The order matters: recordScriptedRun reads index 1 as the hook.
const char* const kPoses[] = {"CraneTruck/Carrier", "CraneTruck/Carrier/TurretMount/Crane/Hook", "Crate A", "Crate B"};

// Frame times as a window gives them: never quite 1/60 s, now and then a long one.
float windowDelta(int frame) {
  static const float deltas[] = {0.0166f, 0.0171f, 0.0163f, 0.0168f, 0.0342f, 0.0159f, 0.0175f, 0.0167f, 0.0501f, 0.0164f};
  // The times depend on the frame number alone, so a test can ask for them again: frame 14 gets
  // deltas[4], 0.0342 s. Ten frames in a row add up to 0.2176 s wherever they start.
  return deltas[frame % 10];
}

class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "liftyard-replay-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    HeadlessPlatform::useNullAudio();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  struct Result {
    int status;
    std::string out;
    std::string err;
  };
  Result run(std::vector<std::string> args) {
    std::ostringstream out, err;
    // Added after the caller's arguments, so each command in a test shares one data folder inside
    // the temporary one.
    args.insert(args.end(), {"--data-dir", (dir / "data").string()});
    int status = runCommand(args, out, err);
    return {status, out.str(), err.str()};
  }

  std::string write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }

  // A run of Crane 1 played in the recorder's sight as a player plays it in the window: the
  // Engine button clicked, crane power and the hook by their keys, the turret slewed, the rope
  // paid out, the camera turned with the right mouse button, on uneven frame times. Returns the
  // poses at its end and leaves the saved run in `replayFile`.
  std::map<std::string, Json> recordScriptedRun() {
    Game game(GameOptions{(dir / "played").string(), 4242});
    SceneRunner runner(game.world());
    // Attached before start(), so the recording takes in the scene from its first frame.
    std::shared_ptr<InputRecorder> recorder = InputRecorder::attach(game.world(), dir / "played");
    game.start("Crane 1");
    int frame = 0;
    auto frames = [&](int n) {
      // The frame counter lives outside the lambda, so the uneven times carry on from one call to
      // the next. The whole script steps 439 frames.
      for (int i = 0; i < n; ++i) runner.step(windowDelta(frame++));
    };
    auto event = [&](Json e) {
      // The parser wants a frame number, but the event is applied straight away; its place between
      // the steps is what sets its time.
      e["frame"] = 0;
      runner.apply(parseSimEvent(e, "scripted run", ""));
    };
    auto key = [&](const char* name, bool down) { event({{"key", name}, {"down", down}}); };
    frames(3);
    hookAtStart = runner.read(kPoses[1]);
    // The click goes to where the button lies in the live layout, so moving the button in the
    // scene does not break the script.
    Vec2 engine = game.world().find("CraneHud/Buttons/Engine")->getComponent<RectTransform>()->screenCenter();
    event({{"pointer", {{"id", 0}, {"x", engine.x}, {"y", engine.y}, {"down", true}}}});
    frames(2);
    event({{"pointer", {{"id", 0}, {"x", engine.x}, {"y", engine.y}, {"down", false}}}});
    frames(40);
    for (const char* k : {"P", "K"}) {
      key(k, true);
      frames(1);
      key(k, false);
      frames(1);
    }
    frames(10);
    key("Q", true);
    // 150 frames are fifteen rounds of the delta list, about 3.26 s of slewing.
    frames(150);
    key("Q", false);
    // Control goes down before T and comes up after it, so T is at no time held alone.
    key("LeftControl", true);
    key("T", true);
    frames(90);
    key("T", false);
    key("LeftControl", false);
    event({{"pointer", {{"id", 0}, {"x", 600}, {"y", 300}, {"down", true}, {"button", "right"}}}});
    for (int i = 0; i < 20; ++i) {
      // Drags from (600, 300) to (733, 262) in twenty moves; the release at (740, 260) is where
      // the next move would have been.
      event({{"pointer", {{"id", 0}, {"x", 600 + 7 * i}, {"y", 300 - 2 * i}, {"button", "right"}}}});
      frames(1);
    }
    event({{"pointer", {{"id", 0}, {"x", 740}, {"y", 260}, {"down", false}, {"button", "right"}}}});
    frames(120);
    std::map<std::string, Json> poses;
    for (const char* path : kPoses) poses[path] = runner.read(path);
    // Taken while the run is still going, after the poses are read and before quit(), so the
    // replay ends at the very frame the poses belong to.
    replay = recorder->current();
    replayFile = write("run.json", replayJson(replay).dump());
    game.quit();
    return poses;
  }

  std::filesystem::path dir;
  Replay replay;
  std::string replayFile;
  // The hook's pose after the first three frames, kept to prove later that the run moved it.
  Json hookAtStart;
};

TEST_F(ReplayTest, AReplaySavedFromAScriptedRunEndsInTheSamePosesBitForBit) {
  std::map<std::string, Json> played = recordScriptedRun();
  // No --frames is given: the length of the run comes from the replay.
  std::vector<std::string> args{"sim", "Crane 1", "--input", replayFile};
  for (const char* path : kPoses) args.insert(args.end(), {"--watch", path});
  Result r = run(args);
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::string line, lastLine;
  while (std::getline(lines, line)) lastLine = line;
  Json values = Json::parse(lastLine)["values"];
  // Exact equality on purpose. The played values come straight from memory and the others from
  // printed text, so both the simulation and the printed digits must match.
  for (const char* path : kPoses) EXPECT_EQ(values[path], played[path]) << path;
  // Frames count from 0, so the last one is one less than their number.
  EXPECT_EQ(Json::parse(lastLine)["frame"], replay.frames() - 1);
  // The hook came off its rest and swung round with the turret: the run moved what it compares.
  EXPECT_NE(played["CraneTruck/Carrier/TurretMount/Crane/Hook"], hookAtStart);
}

TEST_F(ReplayTest, TheWindowsRunIsSavedAsTheScenesLatestReplayWhenTheSceneEnds) {
  Game game(GameOptions{(dir / "played").string(), 9});
  SceneRunner runner(game.world());
  std::shared_ptr<InputRecorder> recorder = InputRecorder::attach(game.world(), dir / "played");
  game.start("Crane 1");
  runner.apply(parseSimEvent(Json{{"frame", 0}, {"key", "Q"}, {"down", true}}, "run", ""));
  for (int i = 0; i < 30; ++i) runner.step(windowDelta(i));
  std::string end = stateDigest(game.world());
  game.world().requestScene("Crane 2");
  // The requested change of scene happens in this step, which still belongs to the old scene's
  // run: 30 frames from the loop and this one make the 31 expected below.
  runner.step(windowDelta(30));
  // Read before quit(), so the file must have been written when the scene ended.
  Replay saved = readReplayFile(replayPath(dir / "played", "Crane 1").string());
  EXPECT_EQ(saved.scene, "Crane 1");
  EXPECT_EQ(saved.frames(), 31);
  ASSERT_EQ(saved.events.size(), 1u);
  EXPECT_EQ(saved.events[0].key, KeyCode::Q);
  EXPECT_EQ(saved.deltas[4], windowDelta(4));
  // The next scene's run began with Q still held.
  runner.step(windowDelta(31));
  Replay next = recorder->current();
  EXPECT_EQ(next.scene, "Crane 2");
  // Q went down in the earlier run and this one has no event for it, so a replay must list the
  // keys held at its start.
  ASSERT_EQ(next.held.heldKeys.size(), 1u);
  EXPECT_EQ(next.held.heldKeys[0], KeyCode::Q);
  EXPECT_NE(end, "");
  game.quit();
}

// Each of these is refused by `sim` and by `play` with one message and status 2.
TEST_F(ReplayTest, AReplayThatCannotBePlayedTrueIsRefusedWithOneMessage) {
  recordScriptedRun();
  Json good = replayJson(replay);
  // Each change works on a copy of the good replay, so a case differs from it in one place only.
  auto changed = [&](const std::function<void(Json&)>& change) {
    Json j = good;
    change(j);
    return j.dump();
  };
  std::string text = good.dump();
  struct Case {
    const char* label;
    std::string text;
    std::string scene;
    const char* message;
  };
  // The first cases fail on reading or on the scene's name. The last two are well formed: one has
  // another end digest and the other starts from another held key, and both are reported as
  // playing differently.
  const Case cases[] = {
      {"cut short", text.substr(0, text.size() / 2), "Crane 1", "run.json"},
      {"a delta that is not a number", changed([](Json& j) { j["deltas"][7] = "fast"; }), "Crane 1", "/deltas/7: expected a number"},
      {"an event past the end", changed([](Json& j) { j["events"].back()["frame"] = 100000; }), "Crane 1",
       "an event after the replay's last frame"},
      {"another scene", text, "Crane 2", "a replay of the scene \"Crane 1\", not of \"Crane 2\""},
      {"another format", changed([](Json& j) { j["replay"] = 2; }), "Crane 1", "a replay of format 2"},
      {"a game that plays it differently", changed([](Json& j) { j["end"] = "0123456789abcdef"; }), "Crane 1",
       "recorded by a version of the game that plays differently"},
      {"a run that began with another key held", changed([](Json& j) { j["held"]["keys"] = {"E"}; }), "Crane 1",
       "plays differently"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Overwrites the recorded file, under the name that the first case looks for in its message.
    std::string file = write("run.json", c.text);
    Result sim = run({"sim", c.scene, "--input", file});
    EXPECT_EQ(sim.status, 2);
    EXPECT_NE(sim.err.find(c.message), std::string::npos) << sim.err;
    // One newline in the whole error text means one message on one line.
    EXPECT_EQ(std::count(sim.err.begin(), sim.err.end(), '\n'), 1) << sim.err;
    Result play = run({"play", c.scene, "--replay", file});
    EXPECT_EQ(play.status, 2);
    EXPECT_NE(play.err.find(c.message), std::string::npos) << play.err;
    EXPECT_EQ(std::count(play.err.begin(), play.err.end(), '\n'), 1) << play.err;
  }
}

TEST_F(ReplayTest, ARecordedEventReadsBackAsItWasWritten) {
  Replay r;
  r.scene = "demo";
  // Two frames, so the events at frame 1 lie on the last one; an event beyond it would be refused
  // on reading.
  r.deltas = {0.0166f, 0.02f};
  r.end = "00000000000000ff";
  auto add = [&](SimEvent::Kind kind) -> SimEvent& {
    // The reference points into the vector and may dangle once it grows, so each event is filled
    // in before the next add().
    SimEvent& e = r.events.emplace_back();
    e.kind = kind;
    e.frame = 1;
    return e;
  };
  add(SimEvent::Kind::Key).key = KeyCode::PageUp;
  SimEvent& button = add(SimEvent::Kind::Button);
  button.button = 2;
  button.down = true;
  SimEvent& mouse = add(SimEvent::Kind::Mouse);
  // Values such as 0.1f, 1e-7f and 1.f / 3.f have no short exact decimal form, so they show
  // whether enough digits are written.
  mouse.position = Vec2(0.1f, 719.3f);
  mouse.delta = Vec2(-3.3f, 1e-7f);
  SimEvent& sample = add(SimEvent::Kind::Sample);
  sample.pointerId = 3;
  sample.sampleKind = PointerSample::Kind::Up;
  sample.position = Vec2(1.f / 3.f, 2.f);
  add(SimEvent::Kind::Scroll).value = -1.25f;
  SimEvent& pad = add(SimEvent::Kind::Gamepad);
  pad.target = "Vertical";
  pad.value = -0.3f;
  add(SimEvent::Kind::Screen).position = Vec2(2340.f, 1080.f);
  r.held.heldKeys = {KeyCode::W, KeyCode::Mouse1};
  r.held.keyAxes = {{"Vertical", 0.7f}};
  r.preferences = {{"chkSounds", std::string("false")}, {"sayi", 3}};
  r.time.time = 12.345;
  Replay back = parseReplay("r.json", Json::parse(replayJson(r).dump()));
  // Both sides pass through the same writer, so a field it left out would go unnoticed here; the
  // checks below read some fields directly.
  EXPECT_EQ(replayJson(back), replayJson(r));
  ASSERT_EQ(back.events.size(), r.events.size());
  EXPECT_EQ(back.events[2].delta.y, 1e-7f);
  EXPECT_EQ(back.events[3].position.x, 1.f / 3.f);
  EXPECT_EQ(back.events[3].sampleKind, PointerSample::Kind::Up);
  // std::get throws if the number came back as another type, so this checks that an integer
  // preference stays an integer.
  EXPECT_EQ(std::get<int32_t>(back.preferences.at("sayi")), 3);
}

}  // namespace
}  // namespace ly
