/*
 * Writes a run as JSON, reads it back with checks, and plays it again to compare world digests. A
 * file passes through readReplayFile and ReplayReader into a Replay; startReplay puts the game
 * into the recorded beginning, runReplayFrames steps it through the deltas and events, and
 * replayMismatch words a differing end. Writer and reader share one layout, so a key added to
 * replayJson must also enter the reader's known list. checkReplay shows the whole order of calls.
 */
#include "app/Replay.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <variant>

#include "app/Game.h"
#include "host/content/Assets.h"
#include "host/content/ContentLimits.h"
#include "host/content/ContentLoader.h"
#include "host/platform/HeadlessPlatform.h"
#include "host/store/SaveStore.h"
#include "host/ui/UiSystem.h"

namespace ly {

namespace {

// Indexed by the enum's integer value, so the order must follow PointerSample::Kind, and the words
// must be those parseSimEvent reads.
const char* const kSampleKinds[] = {"down", "move", "up"};
// Indexed by button number, 0 to 2; parseSimEvent turns the same words back into the same numbers.
const char* const kButtons[] = {"left", "right", "middle"};

// The kinds InputRecorder produces. Call, Press, Release and Pointer exist for hand-written
// scripts and are refused in a replay.
bool recordedKind(SimEvent::Kind kind) {
  switch (kind) {
    case SimEvent::Kind::Key:
    case SimEvent::Kind::Axis:
    case SimEvent::Kind::Button:
    case SimEvent::Kind::Mouse:
    case SimEvent::Kind::Sample:
    case SimEvent::Kind::Scroll:
    case SimEvent::Kind::Gamepad:
    case SimEvent::Kind::Screen: return true;
    default: return false;
  }
}

Json pair(Vec2 v) { return Json::array({v.x, v.y}); }

// The keys written for each kind must be ones parseSimEvent allows for that action, since the
// reader passes each event through it.
Json eventJson(const SimEvent& e) {
  Json j{{"frame", e.frame}};
  switch (e.kind) {
    case SimEvent::Kind::Key:
      j["key"] = std::string(keyName(e.key));
      j["down"] = e.down;
      break;
    case SimEvent::Kind::Axis:
      j["axis"] = e.target;
      j["value"] = e.value;
      break;
    case SimEvent::Kind::Button:
      j["button"] = kButtons[e.button];
      j["down"] = e.down;
      break;
    case SimEvent::Kind::Mouse:
      j["mouse"] = pair(e.position);
      j["delta"] = pair(e.delta);
      break;
    case SimEvent::Kind::Sample:
      j["sample"] = {{"id", e.pointerId}, {"kind", kSampleKinds[static_cast<int>(e.sampleKind)]}, {"x", e.position.x}, {"y", e.position.y}};
      break;
    case SimEvent::Kind::Scroll: j["scroll"] = e.value; break;
    case SimEvent::Kind::Gamepad:
      j["gamepad"] = e.target;
      j["value"] = e.value;
      break;
    case SimEvent::Kind::Screen: j["screen"] = pair(e.position); break;
    default: break;
  }
  return j;
}

// Reads one replay document, each value checked where it is, so a message names its pointer.
class ReplayReader {
 public:
  // Holds references to both arguments, so they must outlive the reader; parseReplay creates and
  // uses it within one expression.
  ReplayReader(const std::string& file, const Json& doc) : file_(file), doc_(doc) {}

  Replay read() {
    if (!doc_.is_object()) fail("", "expected a replay object, got " + jsonKind(doc_));
    static const char* const known[] = {"replay", "scene", "seed", "screen", "time", "preferences", "held", "deltas", "events", "end"};
    // The key is taken out of the item: the browser build's compiler lets no lambda see a structured binding.
    for (const auto& item : doc_.items()) {
      const std::string& key = item.key();
      if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return key == k; }))
        fail("/" + pointerToken(key), "unknown key \"" + key + "\" in a replay");
    }
    const Json& format = need("replay");
    if (!format.is_number_integer()) fail("/replay", "expected the replay format number, got " + jsonKind(format));
    if (format.get<int64_t>() != Replay::kFormat)
      fail("/replay", "a replay of format " + format.dump() + ", recorded by another version of the game; this one plays format " +
                          std::to_string(Replay::kFormat));
    Replay r;
    const Json& scene = need("scene");
    if (!scene.is_string() || scene.get<std::string>().empty()) fail("/scene", "expected the scene's name, got " + jsonKind(scene));
    r.scene = scene.get<std::string>();
    const Json& seed = need("seed");
    // Read as 64 bits so that 4294967296 is refused rather than wrapped to 0. An unsigned value
    // beyond the signed range turns negative and fails the first test.
    if (!seed.is_number_integer() || seed.get<int64_t>() < 0 || seed.get<int64_t>() > UINT32_MAX)
      fail("/seed", "expected a seed of 0 to 4294967295");
    r.seed = static_cast<uint32_t>(seed.get<int64_t>());
    r.screen = vec2(need("screen"), "/screen");
    if (!(r.screen.x >= 1.f && r.screen.y >= 1.f)) fail("/screen", "expected a screen of 1 pixel or more each way");
    readTime(need("time"), r.time);
    readPreferences(need("preferences"), r.preferences);
    readHeld(need("held"), r.held);
    const Json& deltas = need("deltas");
    if (!deltas.is_array() || deltas.empty()) fail("/deltas", "expected an array of frame deltas, one per frame");
    r.deltas.reserve(deltas.size());
    for (size_t i = 0; i < deltas.size(); ++i) {
      float d = number(deltas[i], "/deltas/" + std::to_string(i));
      // Written as a negated range, so a NaN would fail too. 0.0167 passes; 1.5 is refused with
      // the index of its frame.
      if (!(d >= 0.f && d <= 1.f)) fail("/deltas/" + std::to_string(i), "expected a frame delta of 0 to 1 second");
      r.deltas.push_back(d);
    }
    const Json& events = need("events");
    if (!events.is_array()) fail("/events", "expected an array of input events, got " + jsonKind(events));
    int lastFrame = 0;
    for (size_t i = 0; i < events.size(); ++i) {
      std::string at = "/events/" + std::to_string(i);
      SimEvent e = parseSimEvent(events[i], file_, at);
      if (!recordedKind(e.kind)) fail(at, "a replay holds the player's input, not calls or presses on named controls");
      // Equal frames are fine (3, 3, 5), a step back is not (5, 3): ReplayShow waits at the first
      // event that is not for the current frame, so one that came late would block those behind
      // it.
      if (e.frame < lastFrame) fail(at + "/frame", "expected the events in frame order");
      // With 120 deltas the frames are 0 to 119, so an event at 120 has no frame to be applied in.
      // The deltas are known not to be empty here.
      if (e.frame >= r.frames()) fail(at + "/frame", "an event after the replay's last frame, " + std::to_string(r.frames() - 1));
      lastFrame = e.frame;
      r.events.push_back(std::move(e));
    }
    const Json& end = need("end");
    // The same form stateDigest prints, lower case and zero-padded. The digests are compared as
    // text, so upper-case digits would never match.
    if (!end.is_string() || end.get<std::string>().size() != 16 ||
        end.get<std::string>().find_first_not_of("0123456789abcdef") != std::string::npos)
      fail("/end", "expected the digest of the world at the end, 16 hex digits");
    r.end = end.get<std::string>();
    return r;
  }

 private:
  [[noreturn]] void fail(const std::string& pointer, const std::string& message) const {
    throw SimError(file_ + ": " + (pointer.empty() ? "" : pointer + ": ") + message);
  }

  // Indexing a const Json with a missing key is undefined, so the key is looked for first.
  const Json& need(const char* key) const {
    if (!doc_.contains(key)) fail("", std::string("expected \"") + key + "\" in a replay");
    return doc_[key];
  }

  float number(const Json& v, const std::string& at) const {
    if (!v.is_number()) fail(at, "expected a number, got " + jsonKind(v));
    if (!fitsFloat(v)) fail(at, "expected a number that fits a float (up to 3.4e38 either way)");
    return v.get<float>();
  }

  Vec2 vec2(const Json& v, const std::string& at) const {
    if (!v.is_array() || v.size() != 2) fail(at, "expected [x, y], got " + jsonKind(v));
    return Vec2(number(v[0], at + "/0"), number(v[1], at + "/1"));
  }

  void readTime(const Json& t, Time& time) const {
    if (!t.is_object()) fail("/time", "expected the clock as the run began, got " + jsonKind(t));
    // Shared by both clocks and the time scale, so a negative or non-finite value is refused for
    // each.
    auto seconds = [&](const char* key) {
      if (!t.contains(key) || !t[key].is_number() || !std::isfinite(t[key].get<double>()) || t[key].get<double>() < 0.0)
        fail(std::string("/time/") + key, "expected 0 or more seconds");
      return t[key].get<double>();
    };
    time.time = seconds("time");
    time.unscaledTime = seconds("unscaledTime");
    if (!t.contains("frameCount") || !t["frameCount"].is_number_integer() || t["frameCount"].get<int64_t>() < 0)
      fail("/time/frameCount", "expected a frame count of 0 or more");
    time.frameCount = t["frameCount"].get<int64_t>();
    time.timeScale = static_cast<float>(seconds("timeScale"));
  }

  void readPreferences(const Json& p, Preferences::Values& values) const {
    if (!p.is_object()) fail("/preferences", "expected the saved settings as the run began, got " + jsonKind(p));
    // The JSON type decides the setting's type, and nothing is converted: "3" stays a string, 3
    // becomes an integer, and true, 1.5 or 3000000000 is refused.
    for (auto& [key, value] : p.items()) {
      if (value.is_string())
        values[key] = value.get<std::string>();
      else if (value.is_number_integer() && value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX)
        values[key] = static_cast<int32_t>(value.get<int64_t>());
      else
        fail("/preferences/" + pointerToken(key), "expected a string or a 32-bit whole number, got " + jsonKind(value));
    }
  }

  // Each part may be left out, and then keeps the value the caller's CarriedInput already has. A
  // part that is present is checked in full.
  void readHeld(const Json& h, CarriedInput& held) const {
    if (!h.is_object()) fail("/held", "expected the input held as the run began, got " + jsonKind(h));
    if (h.contains("keys")) {
      const Json& keys = h["keys"];
      if (!keys.is_array()) fail("/held/keys", "expected an array of key names");
      for (size_t i = 0; i < keys.size(); ++i) {
        auto key = keys[i].is_string() ? keyFromName(keys[i].get<std::string>()) : std::nullopt;
        if (!key) fail("/held/keys/" + std::to_string(i), "expected a key name");
        held.heldKeys.push_back(*key);
      }
    }
    for (const char* group : {"gamepad", "keyAxes"}) {
      if (!h.contains(group)) continue;
      const Json& axes = h[group];
      if (!axes.is_object()) fail(std::string("/held/") + group, "expected axis names with their values");
      auto& into = std::strcmp(group, "gamepad") == 0 ? held.gamepad : held.keyAxes;
      for (auto& [name, value] : axes.items()) into[name] = number(value, std::string("/held/") + group + "/" + pointerToken(name));
    }
    if (h.contains("mouse")) held.mouse = vec2(h["mouse"], "/held/mouse");
  }

  const std::string& file_;
  const Json& doc_;
};

// One FNV-1a step per byte: xor first, then multiply. The unsigned product wraps by definition, so
// the result is the same on each run, and calls chain through the hash they are given.
void mix(uint64_t& hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 1099511628211ull;
  }
}

// A parent is mixed in before its children and siblings in their order, so reordering objects
// changes the digest as moving one does. Destroyed children are left out, together with what is
// below them.
void digestTree(uint64_t& hash, GameObject& o) {
  mix(hash, o.name().data(), o.name().size());
  bool active = o.activeSelf();
  mix(hash, &active, sizeof active);
  Vec3 p = o.transform().position();
  Quat q = o.transform().rotation();
  // Copied into a plain float array so that just the seven values are hashed, whatever layout Vec3
  // and Quat have.
  float pose[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
  mix(hash, pose, sizeof pose);
  for (Transform* child : o.transform().children())
    if (!child->gameObject().destroyed()) digestTree(hash, child->gameObject());
}

}  // namespace

bool isReplayDocument(const Json& doc) { return doc.is_object(); }

Replay parseReplay(const std::string& file, const Json& doc) { return ReplayReader(file, doc).read(); }

// An oversized or refused file, an unreadable one and bad JSON all leave here as SimError, so a
// caller has one type to catch.
Replay readReplayFile(const std::string& file) {
  std::optional<std::string> text;
  try {
    text = readTextFile(file, limits::kReplayFileBytes);
  } catch (const RefusedFile& e) {
    throw SimError(file + ": " + e.what());
  }
  if (!text) throw SimError(file + ": cannot read the replay file");
  Json doc;
  try {
    doc = parseContent(file, *text);
  } catch (const LoadError& e) {
    throw SimError(e.what());
  }
  return parseReplay(file, doc);
}

Json replayJson(const Replay& r) {
  Json preferences = Json::object();
  // The value is written with the type it holds, string or number, which is how readPreferences
  // tells them apart again.
  for (auto& [key, value] : r.preferences)
    std::visit([&, &key = key](const auto& v) { preferences[key] = v; }, value);
  Json keys = Json::array();
  for (KeyCode k : r.held.heldKeys) keys.push_back(std::string(keyName(k)));
  Json events = Json::array();
  for (const SimEvent& e : r.events) events.push_back(eventJson(e));
  return Json{{"replay", Replay::kFormat},
              {"scene", r.scene},
              {"seed", r.seed},
              {"screen", pair(r.screen)},
              {"time", {{"time", r.time.time}, {"unscaledTime", r.time.unscaledTime}, {"frameCount", r.time.frameCount},
                        {"timeScale", r.time.timeScale}}},
              {"preferences", preferences},
              {"held", {{"keys", keys}, {"gamepad", r.held.gamepad}, {"keyAxes", r.held.keyAxes}, {"mouse", pair(r.held.mouse)}}},
              {"deltas", r.deltas},
              {"events", events},
              {"end", r.end}};
}

std::string stateDigest(World& world) {
  uint64_t hash = 14695981039346656037ull;
  for (GameObject* root : world.roots())
    if (!root->destroyed()) digestTree(hash, *root);
  // Sixteen digits and the terminating zero. The padding matters: the reader refuses a digest of
  // another length.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// The order counts: the store is switched to memory before any setting is written, and seed,
// settings, clock, held input and screen are in place before start, because a scene may use them
// while it starts.
void startReplay(Game& game, const Replay& r, const std::string& file, const std::string& scene) {
  World& world = game.world();
  SaveStore& store = world.system<SaveStore>();
  store.openInMemory();
  for (auto& [key, value] : r.preferences)
    std::visit(
        [&, &key = key](const auto& v) {
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
            store.preferences().setString(key, v);
          else
            store.preferences().setInt(key, v);
        },
        value);
  world.random().seed(r.seed);
  Time& time = world.time();
  time.time = r.time.time;
  time.unscaledTime = r.time.unscaledTime;
  time.frameCount = r.time.frameCount;
  world.setTimeScale(r.time.timeScale);
  world.input().restore(r.held);
  world.system<UiSystem>().setScreenSize(r.screen);
  game.start(scene);
  // Checked after the start because the scene argument may be a file path; the running scene's
  // name is known only then.
  if (world.activeSceneName() != r.scene)
    throw SimError(file + ": a replay of the scene \"" + r.scene + "\", not of \"" + world.activeSceneName() + "\"");
}

std::string replayMismatch(const std::string& file, const Replay& r, const std::string& digest) {
  return file + ": this game plays the replay's " + std::to_string(r.frames()) +
         " frames to another end than the one recorded (world digest " + digest + ", recorded " + r.end +
         "): it was recorded by a version of the game that plays differently";
}

// Needs a runner that has not stepped yet: the events' frames and the framesRun test both count
// from the runner's first frame. The caller must not ask for more frames than the replay has
// deltas.
std::string runReplayFrames(SceneRunner& runner, const Replay& r, int frames, const std::function<bool(int)>& afterFrame) {
  World& world = runner.world();
  // The world keeps its listeners: this one's state outlives the call and goes quiet after it.
  struct End {
    bool done = false;
    std::string digest;
  };
  auto end = std::make_shared<End>();
  // Runner and world are captured by reference and may be gone when a later scene change calls
  // this, so done is tested before either is touched.
  world.addSceneChangeListener([end, &runner, &world, frames] {
    if (end->done) return;
    // The runner counts a frame after running it, so during the last of 100 frames framesRun is 99
    // and the digest is taken. A change in an earlier frame gives a text that no recorded digest
    // can equal.
    end->digest = runner.framesRun() == frames - 1 ? stateDigest(world) : "none (the scene changed before the last frame)";
    end->done = true;
  });
  runner.schedule(r.events);
  for (int f = 0; f < frames && !end->done; ++f) {
    runner.step(r.deltas[static_cast<size_t>(f)]);
    if (afterFrame && !afterFrame(f + 1)) break;
  }
  // No scene change came, or afterFrame stopped the run early: the world as it stands is the end.
  if (!end->done) end->digest = stateDigest(world);
  end->done = true;
  return end->digest;
}

// The runner is declared after the game, so it is destroyed first, while its world still exists.
// SimError from startReplay passes to the caller; a different end is returned as text instead.
std::string checkReplay(const Replay& r, const std::string& file) {
  HeadlessPlatform::useNullAudio();
  Game game(GameOptions{"", r.seed});
  SceneRunner runner(game.world());
  startReplay(game, r, file, r.scene);
  std::string digest = runReplayFrames(runner, r, r.frames());
  game.quit();
  return digest == r.end ? "" : replayMismatch(file, r, digest);
}

std::filesystem::path replayPath(const std::filesystem::path& dataFolder, const std::string& scene) {
  std::string name;
  // "Crane 1" becomes Crane_1.json, and a slash in a name cannot lead to another folder. The cast
  // is needed because isalnum is undefined for negative characters.
  for (char c : scene) name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
  return dataFolder / "replays" / (name + ".json");
}

}  // namespace ly
