#pragma once
// Runs a loaded scene headless frame by frame, as `liftyard sim` does: scripted input events,
// watched values, one JSON line per reported frame. Scene tests use the same runner.
//
// Events (each applies at the start of its 0-based frame, in file order):
//   {"frame": 3, "key": "Q", "down": true}
//   {"frame": 3, "axis": "Vertical", "value": 1}            held until changed
//   {"frame": 3, "call": "Path/To/Object#TypeName.handler", "args": [...]}
//   {"frame": 3, "press": "Path/To/UiObject"}  /  {"frame": 9, "release": "Path/To/UiObject"}
//                                               (optional "id": pointer id, default 0): the
//                                               object's pointer hooks, at its rectangle's middle
//   {"frame": 3, "pointer": {"id": 0, "x": 100, "y": 200, "down": true}}   screen pixels, origin at
//                                               the bottom left; optional "button": "right" for
//                                               the mouse's look button (the mouse only)
// The input a player gave the window, each as the platform took it in (recordings hold these):
//   {"frame": 3, "button": "right", "down": true}             a mouse button: left, right, middle
//   {"frame": 3, "mouse": [640, 360], "delta": [4, -2]}       the mouse moved, in screen pixels
//   {"frame": 3, "sample": {"id": 1, "kind": "down", "x": 100, "y": 200}}   a pointer or touch:
//                                               kind down, move or up
//   {"frame": 3, "scroll": 1}                                 the mouse wheel
//   {"frame": 3, "gamepad": "Horizontal", "value": 0.5}       the gamepad's stick
//   {"frame": 3, "screen": [1920, 1080]}                      the screen the UI lays out for
// Watches:
//   Path/To/Object                 [[x, y, z], [ex, ey, ez]]: world position and Euler degrees
//   Path/To/Object.localPosition   [x, y, z]
//   Path/To/Object.localEuler      [ex, ey, ez]
//   Path/To/Object.active          the object's own active flag
//   Path/To/Object#TypeName.field  any registered field of the first such component
//   log                            the log lines since the previous report ("[tag] level: text")
// A watch must name something that exists when it is added; an object gone later reads as null.
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/platform/HeadlessPlatform.h"

namespace ly {

// A bad event, watch or option: the message says which and why.
class SimError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SimEvent {
  enum class Kind { Key, Axis, Call, Press, Release, Pointer, Button, Mouse, Sample, Scroll, Gamepad, Screen };
  Kind kind = Kind::Key;
  int frame = 0;
  std::string where;  // "input.json: /2", for messages
  KeyCode key = KeyCode::None;
  bool down = false;
  std::string target;  // axis name, or object path of call, press and release
  std::string typeName;
  std::string handler;
  float value = 0.f;
  Json args = Json::array();
  int pointerId = 0;
  Vec2 position{0.f};
  std::optional<bool> pointerDown;
  bool rightButton = false;  // the mouse's right button rather than its left
  int button = 0;            // 0 left, 1 right, 2 middle
  Vec2 delta{0.f};
  PointerSample::Kind sampleKind = PointerSample::Kind::Move;
};

// Reads an --input file: a JSON array of events. Throws SimError naming the file, the JSON
// pointer and the problem. Component types must be registered first.
std::vector<SimEvent> parseSimEvents(const std::string& file, const std::string& text);
SimEvent parseSimEvent(const Json& event, const std::string& file, const std::string& pointer);

class SceneRunner {
 public:
  static constexpr float kDefaultDelta = HeadlessPlatform::kDefaultDelta;

  explicit SceneRunner(World& world, float dt = kDefaultDelta);
  ~SceneRunner();
  SceneRunner(const SceneRunner&) = delete;
  SceneRunner& operator=(const SceneRunner&) = delete;

  World& world() { return world_; }
  // Events applied when their frame starts.
  void schedule(std::vector<SimEvent> events);
  // Applies one event now. Throws SimError when its target does not exist.
  void apply(const SimEvent& event);

  // Adds a watch for report(); throws SimError when it names nothing.
  void addWatch(const std::string& expression);
  // The value of one watch expression now; throws SimError when it names nothing.
  Json read(const std::string& expression);

  // One frame: this frame's events, then World::tick. Events applied between frames belong to
  // the next one.
  void step();
  // One frame of its own delta (a recording's).
  void step(float dt);
  int framesRun() const { return frames_; }
  // The line for the last frame run: {"frame": F, "time": T, "values": {...}}. Takes the log
  // lines collected so far.
  std::string report();

 private:
  struct Watch {
    enum class Kind { Pose, LocalPosition, LocalEuler, Active, Field, Log };
    std::string expression;
    Kind kind = Kind::Pose;
    std::string path;
    std::string typeName;
    std::string field;
  };
  static Watch parseWatch(const std::string& expression);
  // nullopt when the object or component is gone; throws SimError when `strict`.
  std::optional<Json> evaluate(const Watch& w, bool strict);
  GameObject& object(const std::string& path, const std::string& what);
  void pointerOnControl(const SimEvent& e, bool down);

  World& world_;
  HeadlessPlatform platform_;
  int frames_ = 0;
  std::vector<SimEvent> events_;
  size_t nextEvent_ = 0;
  std::vector<Watch> watches_;
  std::vector<std::string> logLines_;
  int logSink_ = 0;
  std::map<int, bool> pointersDown_;
  bool rightButtonDown_ = false;
  Vec2 mouse_{0.f};
};

// Applies an event that is input as the platform gives it (key, axis, button, mouse, sample,
// scroll, gamepad, screen); the others name objects and need a runner.
void applyInputEvent(World& world, const SimEvent& event);

// The object tree: one line per object, indented, with its path, tag and component types.
void listObjects(World& world, std::ostream& out);

// A float-sized number as JSON, printed short ("0.1", not "0.10000000149011612"); infinities
// and NaN, which JSON cannot hold, as the strings "inf", "-inf" and "nan".
Json tidyNumbers(const Json& value);

}  // namespace ly
