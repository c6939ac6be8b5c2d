/*
 * Drives a world frame by frame from a script of input events and reports watched values as JSON.
 * parseSimEvents checks the script, schedule merges events by frame, and step applies the due ones
 * before it runs the platform's frame and counts it. Watches are evaluated strictly when added and
 * leniently in report, which also empties the log lines gathered since the last report.
 * applyInputEvent handles the plain device events and is shared with ReplayShow; apply adds those
 * that need scene objects or the runner's pointer state.
 */
#include "app/SceneRunner.h"

#include <algorithm>
#include <cstdlib>

#include "host/content/ContentLoader.h"
#include "host/content/Suggest.h"
#include "host/core/FloatText.h"
#include "host/core/Log.h"
#include "host/ui/RectTransform.h"
#include "host/ui/UiSystem.h"

namespace ly {

namespace {

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  // Reached only for a value outside the enum.
  return "info";
}

// Narrows to float and reads its shortest text back, so 0.10000000149011612, the double nearest to
// the float 0.1, is shown as 0.1. Negative zero becomes plain 0, and a value too large for a float
// is returned unchanged.
double tidy(double v) {
  float f = static_cast<float>(v);
  if (f == 0.f || !std::isfinite(f)) return f == 0.f ? 0.0 : v;
  return std::strtod(shortestText(f).c_str(), nullptr);
}

// Reference fields read as "Path" or "Path#TypeName".
Json plainValue(const Json& v) {
  // {"ref": "Crane/Hook", "component": "Mover"} becomes "Crane/Hook#Mover", and without a
  // component just "Crane/Hook". Arrays are converted element by element; an object without "ref"
  // passes through as it is.
  if (v.is_object() && v.contains("ref")) {
    std::string s = v["ref"].get<std::string>();
    if (v.contains("component")) s += "#" + v["component"].get<std::string>();
    return s;
  }
  if (v.is_array()) {
    Json out = Json::array();
    for (auto& e : v) out.push_back(plainValue(e));
    return out;
  }
  return v;
}

Json vec(Vec3 v) { return tidyNumbers(Json::array({v.x, v.y, v.z})); }

std::vector<std::string> names(const std::vector<GameObject*>& objects) {
  std::vector<std::string> out;
  for (auto* o : objects) out.push_back(o->name());
  return out;
}

// Why a path finds nothing: the first missing step, with the names that are there.
std::string missingPath(World& world, const std::string& path) {
  // For "Crane/Hok" the first turn finds Crane among the roots and moves on to its children; the
  // second finds no Hok there and lists those children, with a suggestion drawn from the same
  // names.
  std::vector<GameObject*> here = world.roots();
  std::string walked;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    auto it = std::find_if(here.begin(), here.end(), [&](GameObject* o) { return o->name() == name; });
    if (it == here.end()) {
      std::string where = walked.empty() ? "the scene's root objects" : inQuotes(walked) + "'s children";
      std::string list;
      for (auto& n : names(here)) list += (list.empty() ? "" : ", ") + n;
      return "no object " + inQuotes(path) + ": no " + inQuotes(name) + " among " + where + suggestion(name, names(here)) +
             " (" + (list.empty() ? "none" : list) + ")";
    }
    walked += (walked.empty() ? "" : "/") + name;
    // Each step was found by name although the caller's lookup failed, so there is no missing step
    // to point at.
    if (slash == std::string::npos) return "no object " + inQuotes(path);
    here.clear();
    for (Transform* c : (*it)->transform().children())
      if (!c->gameObject().destroyed()) here.push_back(&c->gameObject());
    start = slash + 1;
  }
}

// "Path#TypeName.member" split into its three parts.
bool splitMember(const std::string& s, std::string& path, std::string& typeName, std::string& member) {
  // The last '#' ends the path and the first dot after it ends the type, so dots in object names
  // do no harm: "Yard/Crane.2#Mover.speed" gives "Yard/Crane.2", "Mover" and "speed". An empty
  // part makes the split fail, and the outputs are then not to be used.
  size_t hash = s.rfind('#');
  if (hash == std::string::npos) return false;
  size_t dot = s.find('.', hash);
  if (dot == std::string::npos || dot == hash + 1 || dot + 1 == s.size()) return false;
  path = s.substr(0, hash);
  typeName = s.substr(hash + 1, dot - hash - 1);
  member = s.substr(dot + 1);
  return !path.empty();
}

const TypeInfo& registeredType(const std::string& typeName, const std::string& where) {
  const TypeInfo* t = Registry::instance().find(typeName);
  if (!t) throw SimError(where + ": unknown component type " + inQuotes(typeName) + suggestion(typeName, Registry::instance().names()));
  return *t;
}

bool endsWith(const std::string& s, const std::string& suffix) {
  // Strictly longer, so a watch of just ".active" does not match and never leaves an empty path.
  return s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

Json tidyNumbers(const Json& value) {
  // JSON has no infinity: a value that overflowed reads as a string, never as the null of a
  // destroyed object.
  if (value.is_number_float() && !std::isfinite(value.get<double>())) {
    double v = value.get<double>();
    // NaN is tested first because it compares false with 0 and would otherwise read as "-inf".
    return std::isnan(v) ? "nan" : v > 0 ? "inf" : "-inf";
  }
  if (value.is_number_float()) return tidy(value.get<double>());
  if (value.is_array() || value.is_object()) {
    Json out = value;
    // Works on a copy and goes down through nested arrays and objects; the caller's value stays as
    // it was. Integers, strings and booleans are not touched.
    for (auto& e : out) e = tidyNumbers(e);
    return out;
  }
  return value;
}

// Finds the one action key, refuses keys that action does not take, then reads its values. The
// event keeps its file and pointer in `where`, so a mistake that shows only when the event is
// applied can still name its place.
SimEvent parseSimEvent(const Json& j, const std::string& file, const std::string& pointer) {
  // Throws each time, though its type does not say so: the code below relies on it and goes on to
  // use values that a failed check would have left invalid.
  auto fail = [&](const std::string& at, const std::string& message) -> void {
    throw SimError(file + ": " + pointer + at + ": " + message);
  };
  SimEvent e;
  e.where = file + ": " + pointer;
  if (!j.is_object()) fail("", "expected an event object, got " + jsonKind(j));
  // The upper limit makes the int conversion below exact. When the key is missing the message
  // points at the event itself, as there is no /frame to name.
  if (!j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<int64_t>() < 0 ||
      j["frame"].get<int64_t>() > INT32_MAX)
    fail(j.contains("frame") ? "/frame" : "", "expected a \"frame\" number of 0 or more");
  e.frame = j["frame"].get<int>();

  // Each name here needs an entry in `allowed`, where at() would otherwise throw an exception that
  // is not a SimError, and a branch below, since whatever is left over is read as a pointer.
  static const std::vector<std::string> actions{"key",    "axis",  "call",   "press",   "release", "pointer",
                                                "button", "mouse", "sample", "scroll", "gamepad", "screen"};
  std::vector<std::string> found;
  for (auto& a : actions)
    if (j.contains(a)) found.push_back(a);
  // Two actions in one event, such as key and press, are refused because their order would be
  // unclear; written as two events of the same frame they are applied in file order.
  if (found.size() != 1)
    fail("", found.empty() ? "expected one action: key, axis, call, press, release, pointer, button, mouse, sample, scroll, "
                             "gamepad or screen"
                           : "expected one action, got " + std::to_string(found.size()));
  const std::string& action = found[0];
  static const std::map<std::string, std::vector<std::string>> allowed{
      {"key", {"down"}}, {"axis", {"value"}}, {"call", {"args"}}, {"press", {"id"}}, {"release", {"id"}}, {"pointer", {}},
      {"button", {"down"}}, {"mouse", {"delta"}}, {"sample", {}}, {"scroll", {}}, {"gamepad", {"value"}}, {"screen", {}}};
  for (auto& [key, value] : j.items()) {
    auto& extra = allowed.at(action);
    // Allowed keys depend on the action: "down" is right beside "key" but is refused beside
    // "axis", so a misplaced key is not silently ignored.
    if (key != "frame" && key != action && std::find(extra.begin(), extra.end(), key) == extra.end())
      fail("/" + pointerToken(key), "unknown key " + inQuotes(key) + " in a " + action + " event");
  }
  const Json& v = j[action];
  auto needNumber = [&](const Json& n, const std::string& at) {
    if (!n.is_number()) fail(at, "expected a number, got " + jsonKind(n));
    // Checked before the conversion, because a double outside the float range has no defined float
    // value.
    if (!fitsFloat(n)) fail(at, "expected a number that fits a float (up to 3.4e38 either way)");
    return n.get<float>();
  };
  auto needPair = [&](const Json& p, const std::string& at) {
    if (!p.is_array() || p.size() != 2) fail(at, "expected [x, y], got " + jsonKind(p));
    return Vec2(needNumber(p[0], at + "/0"), needNumber(p[1], at + "/1"));
  };
  auto needDown = [&] {
    if (!j.contains("down") || !j["down"].is_boolean()) fail(j.contains("down") ? "/down" : "", "expected \"down\": true or false");
    return j["down"].get<bool>();
  };
  auto needString = [&](const char* what) {
    if (!v.is_string() || v.get<std::string>().empty()) fail("/" + action, std::string("expected ") + what + ", got " + jsonKind(v));
    return v.get<std::string>();
  };

  if (action == "key") {
    e.kind = SimEvent::Kind::Key;
    std::string name = needString("a key name");
    auto key = keyFromName(name);
    if (!key) fail("/key", "unknown key " + inQuotes(name));
    e.key = *key;
    if (!j.contains("down") || !j["down"].is_boolean()) fail(j.contains("down") ? "/down" : "", "expected \"down\": true or false");
    e.down = j["down"].get<bool>();
  } else if (action == "axis") {
    e.kind = SimEvent::Kind::Axis;
    e.target = needString("an axis name");
    // A temporary Input is asked which axes exist, as no world is at hand while parsing.
    if (!Input().knowsAxis(e.target))
      fail("/axis", "unknown axis " + inQuotes(e.target) +
                        suggestion(e.target, {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"}) +
                        " (axes: Horizontal, Vertical, Mouse X, Mouse Y, Mouse ScrollWheel)");
    if (!j.contains("value") || !j["value"].is_number()) fail(j.contains("value") ? "/value" : "", "expected a \"value\" number");
    if (!fitsFloat(j["value"])) fail("/value", "expected a number that fits a float (up to 3.4e38 either way)");
    e.value = j["value"].get<float>();
  } else if (action == "call") {
    e.kind = SimEvent::Kind::Call;
    std::string s = needString("\"Path/To/Object#TypeName.handler\"");
    if (!splitMember(s, e.target, e.typeName, e.handler))
      fail("/call", "expected \"Path/To/Object#TypeName.handler\", got " + inQuotes(s));
    // Type, handler and argument count are checked while parsing, so a misspelling fails before
    // the first frame. The object is looked up only when the event is applied, since an earlier
    // frame may create it.
    const TypeInfo& type = registeredType(e.typeName, e.where + "/call");
    const HandlerInfo* h = type.handler(e.handler);
    if (!h) {
      std::vector<std::string> handlers;
      std::string list;
      for (auto& hi : type.handlers) {
        handlers.push_back(hi.name);
        list += (list.empty() ? "" : ", ") + hi.name;
      }
      fail("/call", e.typeName + " has no handler " + inQuotes(e.handler) + suggestion(e.handler, handlers) + " (handlers: " +
                        (list.empty() ? "none" : list) + ")");
    }
    if (j.contains("args")) e.args = j["args"];
    // Outside the test for "args", so the event's default goes through the same checks when the
    // key is left out.
    if (!e.args.is_array()) fail("/args", "expected an array of arguments, got " + jsonKind(e.args));
    if (static_cast<int>(e.args.size()) != h->arity)
      fail("/args", e.typeName + "." + e.handler + " takes " +
                        (h->arity == 0 ? std::string("no arguments") : "one argument, " + h->argLabel) + ", got " +
                        std::to_string(e.args.size()));
  } else if (action == "press" || action == "release") {
    e.kind = action == "press" ? SimEvent::Kind::Press : SimEvent::Kind::Release;
    e.target = needString("an object path");
    if (j.contains("id")) {
      // Without an id the event keeps its default pointer id.
      if (!j["id"].is_number_integer() || j["id"].get<int64_t>() < 0 || j["id"].get<int64_t>() > 1000)
        fail("/id", "expected a pointer id of 0 to 1000");
      e.pointerId = j["id"].get<int>();
    }
  } else if (action == "button") {
    e.kind = SimEvent::Kind::Button;
    static const std::vector<std::string> buttons{"left", "right", "middle"};
    auto it = v.is_string() ? std::find(buttons.begin(), buttons.end(), v.get<std::string>()) : buttons.end();
    if (it == buttons.end()) fail("/button", "expected \"left\", \"right\" or \"middle\", got " + (v.is_string() ? inQuotes(v.get<std::string>()) : jsonKind(v)));
    // The position in the list is the button number: left 0, right 1, middle 2. Replay.cpp writes
    // the names by the same order, so the two lists must agree.
    e.button = static_cast<int>(it - buttons.begin());
    e.down = needDown();
  } else if (action == "mouse") {
    e.kind = SimEvent::Kind::Mouse;
    e.position = needPair(v, "/mouse");
    // A delta left out keeps the event's default; it is not worked out from the last position, as
    // a pointer event's is.
    if (j.contains("delta")) e.delta = needPair(j["delta"], "/delta");
  } else if (action == "sample") {
    e.kind = SimEvent::Kind::Sample;
    if (!v.is_object()) fail("/sample", "expected {\"id\": 0, \"kind\": \"down\", \"x\": ..., \"y\": ...}, got " + jsonKind(v));
    for (auto& [key, value] : v.items())
      if (key != "id" && key != "kind" && key != "x" && key != "y")
        fail("/sample/" + pointerToken(key), "unknown key " + inQuotes(key) + " (a sample has id, kind, x, y)");
    if (!v.contains("id") || !v["id"].is_number_integer() || v["id"].get<int64_t>() < 0 || v["id"].get<int64_t>() > 1000)
      fail("/sample/id", "expected a pointer id of 0 (the mouse) to 1000");
    e.pointerId = v["id"].get<int>();
    static const std::map<std::string, PointerSample::Kind> kinds{
        {"down", PointerSample::Kind::Down}, {"move", PointerSample::Kind::Move}, {"up", PointerSample::Kind::Up}};
    // A missing kind, one that is not a string and an unknown word all end up at kinds.end(), so
    // one message covers them.
    auto kind = v.contains("kind") && v["kind"].is_string() ? kinds.find(v["kind"].get<std::string>()) : kinds.end();
    if (kind == kinds.end()) fail("/sample/kind", "expected \"down\", \"move\" or \"up\"");
    e.sampleKind = kind->second;
    if (!v.contains("x") || !v.contains("y")) fail("/sample", "expected both \"x\" and \"y\"");
    e.position = Vec2(needNumber(v["x"], "/sample/x"), needNumber(v["y"], "/sample/y"));
  } else if (action == "scroll") {
    e.kind = SimEvent::Kind::Scroll;
    e.value = needNumber(v, "/scroll");
  } else if (action == "gamepad") {
    e.kind = SimEvent::Kind::Gamepad;
    e.target = needString("an axis name");
    if (e.target != "Horizontal" && e.target != "Vertical")
      fail("/gamepad", "unknown stick axis " + inQuotes(e.target) + " (the stick has Horizontal and Vertical)");
    if (!j.contains("value")) fail("", "expected a \"value\" number");
    e.value = needNumber(j["value"], "/value");
  } else if (action == "screen") {
    e.kind = SimEvent::Kind::Screen;
    e.position = needPair(v, "/screen");
    // The negated form also refuses a NaN, which compares false with 1.
    if (!(e.position.x >= 1.f && e.position.y >= 1.f)) fail("/screen", "expected a screen of 1 pixel or more each way");
  } else {
    // What remains is "pointer". Its keys are taken as they come, so rules that involve two of
    // them wait until the loop is done.
    e.kind = SimEvent::Kind::Pointer;
    if (!v.is_object()) fail("/pointer", "expected {\"id\": 0, \"x\": ..., \"y\": ..., \"down\": ...}, got " + jsonKind(v));
    for (auto& [key, value] : v.items()) {
      if (key == "id") {
        if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 1000)
          fail("/pointer/id", "expected a pointer id of 0 (the mouse) to 1000");
        e.pointerId = value.get<int>();
      } else if (key == "x" || key == "y") {
        if (!value.is_number()) fail("/pointer/" + key, "expected a number of pixels, got " + jsonKind(value));
        if (!fitsFloat(value)) fail("/pointer/" + key, "expected a number of pixels that fits a float (up to 3.4e38 either way)");
        (key == "x" ? e.position.x : e.position.y) = value.get<float>();
      } else if (key == "down") {
        if (!value.is_boolean()) fail("/pointer/down", "expected true or false, got " + jsonKind(value));
        // Set only when "down" is given: an absent value means the button stays as it was, which
        // is different from false.
        e.pointerDown = value.get<bool>();
      } else if (key == "button") {
        if (!value.is_string() || (value != "left" && value != "right"))
          fail("/pointer/button", "expected \"left\" or \"right\", got " +
                                      (value.is_string() ? inQuotes(value.get<std::string>()) : jsonKind(value)));
        e.rightButton = value == "right";
      } else {
        fail("/pointer/" + pointerToken(key), "unknown key " + inQuotes(key) + " (a pointer has id, x, y, down, button)");
      }
    }
    if (!v.contains("x") || !v.contains("y")) fail("/pointer", "expected both \"x\" and \"y\"");
    // Tested after the loop because "button" may stand before "id" in the object.
    if (e.rightButton && e.pointerId != 0) fail("/pointer/button", "only the mouse (id 0) has a right button");
  }
  return e;
}

// A script may list frames in any order, unlike a replay: 5, 2, 2 comes out as 2, 2, 5. step needs
// the sorting, because it stops at the first event that is not yet due.
std::vector<SimEvent> parseSimEvents(const std::string& file, const std::string& text) {
  Json doc;
  try {
    doc = parseContent(file, text);
  } catch (const LoadError& e) {
    throw SimError(e.what());
  }
  if (!doc.is_array()) throw SimError(file + ": expected an array of events, got " + jsonKind(doc));
  std::vector<SimEvent> events;
  for (size_t i = 0; i < doc.size(); ++i) events.push_back(parseSimEvent(doc[i], file, "/" + std::to_string(i)));
  // Each frame's events keep their file order.
  std::stable_sort(events.begin(), events.end(), [](const SimEvent& a, const SimEvent& b) { return a.frame < b.frame; });
  return events;
}

SceneRunner::SceneRunner(World& world, float dt) : world_(world), platform_(world, dt) {
  // The sink captures this, so the destructor has to remove it; otherwise the next log line would
  // be written into a runner that no longer exists.
  logSink_ = Log::addSink([this](const LogLine& l) {
    logLines_.push_back("[" + l.tag + "] " + levelName(l.level) + ": " + l.text);
  });
}

SceneRunner::~SceneRunner() { Log::removeSink(logSink_); }

// Keeps the events not yet applied, adds the new ones behind them and sorts again. The sort is
// stable, so within one frame those scheduled earlier still go first. Applied events are dropped,
// which is why the index returns to 0.
void SceneRunner::schedule(std::vector<SimEvent> events) {
  std::vector<SimEvent> pending(events_.begin() + static_cast<std::ptrdiff_t>(nextEvent_), events_.end());
  for (auto& e : events) pending.push_back(std::move(e));
  std::stable_sort(pending.begin(), pending.end(), [](const SimEvent& a, const SimEvent& b) { return a.frame < b.frame; });
  events_ = std::move(pending);
  nextEvent_ = 0;
}

GameObject& SceneRunner::object(const std::string& path, const std::string& where) {
  GameObject* o = world_.find(path);
  if (!o) throw SimError(where + ": " + missingPath(world_, path));
  return *o;
}

// Calls the press or release hooks of the object's components directly, without passing through
// Input. No hit test is made, so a control covered by another one is still pressed, and
// pointersDown_ does not change.
void SceneRunner::pointerOnControl(const SimEvent& e, bool down) {
  GameObject& o = object(e.target, e.where);
  if (!o.activeInHierarchy()) {
    Log::warning("sim", std::string(down ? "press" : "release") + " on inactive " + inQuotes(e.target) + " does nothing");
    return;
  }
  // A UI control is pressed at the middle of its rectangle; anything else where its node is.
  Vec3 p = o.transform().position();
  Vec2 at(p.x, p.y);
  if (auto* rect = o.getComponent<RectTransform>()) at = rect->screenCenter();
  PointerEvent event{e.pointerId, at, Vec2(0.f)};
  // A hook may add components; walk the ones there now.
  std::vector<Component*> targets;
  for (auto& c : o.components())
    if (c->isActiveAndEnabled()) targets.push_back(c.get());
  // The targets were chosen before the first hook ran, so a component that an earlier hook
  // disables is still on the list.
  for (Component* c : targets) {
    if (down)
      world_.guarded(*c, "pointer press", [&] { c->onPointerDown(event); });
    else
      world_.guarded(*c, "pointer release", [&] { c->onPointerUp(event); });
  }
}

void SceneRunner::apply(const SimEvent& e) {
  Input& input = world_.input();
  switch (e.kind) {
    case SimEvent::Kind::Call: {
      GameObject& o = object(e.target, e.where + "/call");
      Component* c = o.getComponent(e.typeName);
      // A missing component ends the run with a SimError naming the event; it is not treated as a
      // call that does nothing.
      if (!c) throw SimError(e.where + "/call: " + inQuotes(e.target) + " has no " + e.typeName + " component");
      const HandlerInfo* h = c->type()->handler(e.handler);
      std::string hook = "handler " + e.handler;
      try {
        // Wrong arguments are the script's mistake: ContentError becomes a SimError, with its own
        // pointer joined to /args, and ends the run. Other exceptions come from the handler's
        // work, are logged, and the run goes on.
        h->call(*c, e.args);
      } catch (const ContentError& error) {
        throw SimError(e.where + "/args" + error.pointer() + ": " + error.message());
      } catch (const std::exception& error) {
        // As a bound button's call would: the handler ends there and the error is logged.
        world_.logHookError(*c, hook.c_str(), error.what());
      }
      break;
    }
    case SimEvent::Kind::Press: pointerOnControl(e, true); break;
    case SimEvent::Kind::Release: pointerOnControl(e, false); break;
    case SimEvent::Kind::Pointer: {
      if (e.rightButton) {
        // The look button moves the mouse but presses nothing on screen, as in the window.
        rightButtonDown_ = e.pointerDown.value_or(rightButtonDown_);
        input.pointer({0, PointerSample::Kind::Move, e.position});
        // The movement is worked out from the last position, so mouse_ may change only afterwards:
        // from (100, 100) to (130, 90) gives (30, -10).
        input.moveMouse(e.position, e.position - mouse_);
        mouse_ = e.position;
        input.setMouseButton(Input::kLookButton, rightButtonDown_);
        break;
      }
      // A pointer not seen before gets an entry that starts as up.
      bool wasDown = pointersDown_[e.pointerId];
      bool down = e.pointerDown.value_or(wasDown);
      PointerSample s{e.pointerId, PointerSample::Kind::Move, e.position};
      // Only a change of state presses or releases. For one pointer, "down": true, then no "down",
      // then "down": false gives Down, Move and Up; a second "down": true in a row is just a Move.
      if (down && !wasDown) s.kind = PointerSample::Kind::Down;
      if (!down && wasDown) s.kind = PointerSample::Kind::Up;
      pointersDown_[e.pointerId] = down;
      input.pointer(s);
      // Pointer 0 is the mouse, so it also moves the mouse and sets button 0. Other ids reach the
      // world as pointer samples alone.
      if (e.pointerId == 0) {
        input.moveMouse(e.position, e.position - mouse_);
        mouse_ = e.position;
        input.setMouseButton(0, down);
      }
      break;
    }
    default: applyInputEvent(world_, e); break;
  }
}

void applyInputEvent(World& world, const SimEvent& e) {
  Input& input = world.input();
  switch (e.kind) {
    case SimEvent::Kind::Key: input.setKey(e.key, e.down); break;
    case SimEvent::Kind::Axis: input.setAxisOverride(e.target, e.value); break;
    case SimEvent::Kind::Button: input.setMouseButton(e.button, e.down); break;
    case SimEvent::Kind::Mouse: input.moveMouse(e.position, e.delta); break;
    case SimEvent::Kind::Sample: input.pointer({e.pointerId, e.sampleKind, e.position}); break;
    case SimEvent::Kind::Scroll: input.scroll(e.value); break;
    case SimEvent::Kind::Gamepad: input.setGamepadAxis(e.target, e.value); break;
    case SimEvent::Kind::Screen: world.system<UiSystem>().setScreenSize(e.position); break;
    // Call, Press, Release and Pointer have no effect here; SceneRunner::apply carries them out
    // itself and sends the other kinds on to this function.
    default: break;
  }
}

// The forms are tried in order: the word "log", anything with a '#' as a component field, then a
// path with one of the three suffixes. A path that matches none keeps the watch's default kind.
// Nothing is looked up in the world yet; evaluate does that.
SceneRunner::Watch SceneRunner::parseWatch(const std::string& expression) {
  Watch w;
  w.expression = expression;
  if (expression.empty()) throw SimError("an empty watch");
  if (expression == "log") {
    w.kind = Watch::Kind::Log;
    return w;
  }
  if (expression.find('#') != std::string::npos) {
    if (!splitMember(expression, w.path, w.typeName, w.field))
      throw SimError("watch " + inQuotes(expression) + ": expected Path/To/Object#TypeName.field");
    w.kind = Watch::Kind::Field;
    return w;
  }
  static const std::pair<const char*, Watch::Kind> suffixes[] = {
      {".localPosition", Watch::Kind::LocalPosition}, {".localEuler", Watch::Kind::LocalEuler}, {".active", Watch::Kind::Active}};
  w.path = expression;
  for (auto& [suffix, kind] : suffixes)
    if (endsWith(expression, suffix)) {
      // "Crane/Hook.active" is split into the path "Crane/Hook" and the Active kind. No suffix is
      // the end of another, so one at most can match.
      w.kind = kind;
      w.path = expression.substr(0, expression.size() - std::string(suffix).size());
    }
  return w;
}

// Strict or not decides what a missing object or component means: an error when a watch is first
// given, or no value later, when the game may have destroyed it. An unknown type or field name
// throws in both modes, as it is a mistake in the expression and not a state of the scene.
std::optional<Json> SceneRunner::evaluate(const Watch& w, bool strict) {
  if (w.kind == Watch::Kind::Log) {
    Json lines = Json::array();
    for (auto& l : logLines_) lines.push_back(l);
    return lines;
  }
  std::string where = "unknown watch path " + inQuotes(w.expression);
  GameObject* o = world_.find(w.path);
  if (!o) {
    if (strict) throw SimError(where + ": " + missingPath(world_, w.path));
    return std::nullopt;
  }
  Transform& t = o->transform();
  switch (w.kind) {
    case Watch::Kind::Pose: return Json::array({vec(t.position()), vec(t.euler())});
    case Watch::Kind::LocalPosition: return vec(t.localPosition());
    case Watch::Kind::LocalEuler: return vec(t.localEuler());
    // The object's own flag: it stays true under an inactive parent.
    case Watch::Kind::Active: return o->activeSelf();
    default: break;
  }
  const TypeInfo& type = registeredType(w.typeName, where);
  const FieldInfo* f = type.field(w.field);
  if (!f) {
    std::vector<std::string> fields;
    std::string list;
    for (auto& fi : type.fields) {
      fields.push_back(fi.name);
      list += (list.empty() ? "" : ", ") + fi.name;
    }
    throw SimError(where + ": " + w.typeName + " has no field " + inQuotes(w.field) + suggestion(w.field, fields) + " (fields: " +
                   (list.empty() ? "none" : list) + ")");
  }
  Component* c = o->getComponent(w.typeName);
  if (!c) {
    if (strict) throw SimError(where + ": " + inQuotes(w.path) + " has no " + w.typeName + " component");
    return std::nullopt;
  }
  return tidyNumbers(plainValue(f->get(*c)));
}

void SceneRunner::addWatch(const std::string& expression) {
  // A repeated watch is ignored, so an expression appears once among the reported values.
  for (auto& w : watches_)
    if (w.expression == expression) return;
  Watch w = parseWatch(expression);
  // The value is thrown away; the call is there to fail on a wrong expression before the watch is
  // stored.
  evaluate(w, true);
  watches_.push_back(std::move(w));
}

// Dereferenced without a test because strict evaluation either gives a value or throws.
Json SceneRunner::read(const std::string& expression) { return *evaluate(parseWatch(expression), true); }

void SceneRunner::step() { step(platform_.frameDelta()); }

// Input goes in before the frame that should see it: events for frame 0 are applied before the
// first frame runs. Events for frames already past, scheduled late, are applied at the next step.
void SceneRunner::step(float dt) {
  while (nextEvent_ < events_.size() && events_[nextEvent_].frame <= frames_) apply(events_[nextEvent_++]);
  platform_.frame(dt);
  // Counted after the frame, so code running inside it sees the frame's own index; runReplayFrames
  // relies on this to recognise the last frame.
  ++frames_;
}

// Meant to be called after a step: the frame it names is the last one run, so after three steps it
// is 2. Values come in the order the watches were added, and one whose object or component is gone
// reads as null.
std::string SceneRunner::report() {
  std::string values;
  for (auto& w : watches_) {
    std::optional<Json> v = evaluate(w, false);
    values += (values.empty() ? "" : ", ") + Json(w.expression).dump() + ": " + (v ? v->dump() : "null");
  }
  // Cleared after the watches are read, and also when none of them shows the log, so a "log" watch
  // carries just the lines since the previous report.
  logLines_.clear();
  return "{\"frame\": " + std::to_string(frames_ - 1) + ", \"time\": " + tidyNumbers(world_.time().time).dump() +
         ", \"values\": {" + values + "}}";
}

namespace {
// Prints one line per object, two spaces further in for each level, with its children below it.
// Inactive objects and disabled components are listed and marked; destroyed components and
// children are left out.
void listTree(GameObject& o, int depth, std::ostream& out) {
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << o.transform().path() << "  tag: " << o.tag();
  if (!o.activeSelf()) out << "  (inactive)";
  std::string components;
  for (auto& c : o.components()) {
    if (c->destroyed()) continue;
    components += (components.empty() ? "" : ", ") + c->typeName() + (c->enabled() ? "" : " (disabled)");
  }
  out << "  components: " << (components.empty() ? "none" : components) << "\n";
  for (Transform* child : o.transform().children())
    if (!child->gameObject().destroyed()) listTree(child->gameObject(), depth + 1, out);
}
}  // namespace

void listObjects(World& world, std::ostream& out) {
  for (GameObject* o : world.roots()) listTree(*o, 0, out);
}

}  // namespace ly
