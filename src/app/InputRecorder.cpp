/*
 * Builds a Replay of each scene's run from the world's input callbacks. Input arriving between
 * frames becomes events stamped with the index of the frame about to run; frameStarted then
 * appends the delta and raises inFrame_, and the frame-end system's render lowers it, so input
 * raised inside a frame is dropped. A scene change saves a run that has frames and begins the
 * next. The world must outlive the recorder, whose destructor still detaches itself from it.
 */
#include "app/InputRecorder.h"

#include <fstream>

#include "host/core/Log.h"
#include "host/store/SaveStore.h"
#include "host/ui/UiSystem.h"

namespace ly {

std::shared_ptr<InputRecorder> InputRecorder::attach(World& world, std::filesystem::path dataFolder) {
  std::shared_ptr<InputRecorder> recorder(new InputRecorder(world, std::move(dataFolder)));
  // The world keeps its listeners, so this one holds a weak pointer: once the caller drops the
  // recorder, it finds nothing and does nothing.
  std::weak_ptr<InputRecorder> weak = recorder;
  world.addSceneChangeListener([weak] {
    if (auto r = weak.lock()) r->sceneEnded();
  });
  return recorder;
}

void RecordingFrameEnd::render() {
  if (recorder) recorder->frameEnded();
}

InputRecorder::InputRecorder(World& world, std::filesystem::path dataFolder) : world_(world), dataFolder_(std::move(dataFolder)) {
  world_.input().setListener(this);
  world_.system<RecordingFrameEnd>().recorder = this;
  begin();
}

InputRecorder::~InputRecorder() {
  world_.input().setListener(nullptr);
  world_.system<RecordingFrameEnd>().recorder = nullptr;
}

// Each run draws its own seed from the game's numbers, so that it can be started again alone.
void InputRecorder::begin() {
  run_ = Replay{};
  run_.seed = static_cast<uint32_t>(world_.random().range(0, INT32_MAX));
  // Drawing the seed has advanced the generator, so it is seeded at once with that number: the run
  // then starts from the state startReplay will set.
  world_.random().seed(run_.seed);
  run_.time = world_.time();
  run_.preferences = world_.system<SaveStore>().preferences().values();
  run_.held = world_.input().carried();
  screen_ = run_.screen = world_.system<UiSystem>().screenSize();
}

Replay InputRecorder::current() {
  Replay r = run_;
  r.end = stateDigest(world_);
  return r;
}

void InputRecorder::sceneEnded() {
  if (!run_.deltas.empty()) save();
  begin();
}

void InputRecorder::save() {
  std::filesystem::path file = replayPath(dataFolder_, run_.scene);
  std::filesystem::path part = file;
  part += ".part";
  std::error_code ec;
  // An error here is not reported on its own: without the folder the stream below cannot open, and
  // the flush test catches that.
  std::filesystem::create_directories(file.parent_path(), ec);
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << replayJson(current()).dump() << "\n";
    if (!out.flush()) {
      Log::warning("replay", "cannot write the replay " + part.string() + "; the run of " + run_.scene + " is not kept");
      return;
    }
  }
  // Renamed into place, so a crash never leaves half a replay under the scene's name.
  std::filesystem::rename(part, file, ec);
  if (ec)
    Log::warning("replay", "cannot write the replay " + file.string() + " (" + ec.message() + ")");
  else
    Log::info("replay", "the run of " + run_.scene + " is saved: " + file.string());
}

SimEvent& InputRecorder::add(SimEvent::Kind kind) {
  SimEvent& e = run_.events.emplace_back();
  e.kind = kind;
  // The count of deltas so far is the index of the coming frame: after three frames (0, 1, 2) an
  // event gets frame 3.
  e.frame = run_.frames();
  return e;
}

void InputRecorder::keyChanged(KeyCode key, bool down) {
  if (inFrame_) return;
  SimEvent& e = add(SimEvent::Kind::Key);
  e.key = key;
  e.down = down;
}

void InputRecorder::mouseButtonChanged(int button, bool down) {
  if (inFrame_) return;
  SimEvent& e = add(SimEvent::Kind::Button);
  e.button = button;
  e.down = down;
}

void InputRecorder::mouseMoved(Vec2 position, Vec2 delta) {
  if (inFrame_) return;
  SimEvent& e = add(SimEvent::Kind::Mouse);
  e.position = position;
  e.delta = delta;
}

void InputRecorder::scrolled(float amount) {
  if (!inFrame_) add(SimEvent::Kind::Scroll).value = amount;
}

void InputRecorder::pointerSampled(const PointerSample& sample) {
  if (inFrame_) return;
  SimEvent& e = add(SimEvent::Kind::Sample);
  e.pointerId = sample.id;
  e.sampleKind = sample.kind;
  e.position = sample.position;
}

void InputRecorder::gamepadAxisChanged(const std::string& name, float value) {
  if (inFrame_) return;
  SimEvent& e = add(SimEvent::Kind::Gamepad);
  e.target = name;
  e.value = value;
}

void InputRecorder::axisOverridden(const std::string& name, float value) {
  if (inFrame_) return;
  SimEvent& e = add(SimEvent::Kind::Axis);
  e.target = name;
  e.value = value;
}

// The UI's screen is the one the last frame was drawn on; a change is part of this frame's input.
void InputRecorder::frameStarted(float unscaledDelta) {
  // Read at the first frame, not in begin, which also runs while the old scene is still ending.
  if (run_.deltas.empty()) run_.scene = world_.activeSceneName();
  Vec2 screen = world_.system<UiSystem>().screenSize();
  if (screen != screen_) {
    add(SimEvent::Kind::Screen).position = screen;
    screen_ = screen;
  }
  // Pushed after the Screen event, so that event still carries this frame's index.
  run_.deltas.push_back(unscaledDelta);
  inFrame_ = true;
}

}  // namespace ly
