#pragma once
// Records the play in the window: from each scene's start, every input the platform takes in and
// each frame's delta, with what the run began from. When the scene ends (a scene change, quitting)
// the run is written to the data folder as that scene's latest replay (see Replay.h).
#include <filesystem>
#include <memory>

#include "app/Replay.h"

namespace ly {

class InputRecorder;

// Tells the recorder where a frame ends: input the game itself gives while a frame runs (an
// on-screen button holding a key) is the frame's own doing, made again when the replay runs it.
class RecordingFrameEnd : public WorldSystem {
 public:
  explicit RecordingFrameEnd(World&) {}
  void render() override;
  InputRecorder* recorder = nullptr;
};

class InputRecorder : public InputListener {
 public:
  // Listens to the world's input from now on; the first run begins at once.
  static std::shared_ptr<InputRecorder> attach(World& world, std::filesystem::path dataFolder);
  ~InputRecorder() override;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // The run so far (its end digest is the world's now).
  Replay current();
  // Ends the run (written when it has frames) and begins the next.
  void sceneEnded();

  void keyChanged(KeyCode key, bool down) override;
  void mouseButtonChanged(int button, bool down) override;
  void mouseMoved(Vec2 position, Vec2 delta) override;
  void scrolled(float amount) override;
  void pointerSampled(const PointerSample& sample) override;
  void gamepadAxisChanged(const std::string& name, float value) override;
  void axisOverridden(const std::string& name, float value) override;
  void frameStarted(float unscaledDelta) override;
  void frameEnded() { inFrame_ = false; }

 private:
  InputRecorder(World& world, std::filesystem::path dataFolder);
  void begin();
  void save();
  SimEvent& add(SimEvent::Kind kind);

  World& world_;
  std::filesystem::path dataFolder_;
  Replay run_;
  Vec2 screen_{0.f};
  bool inFrame_ = false;
};

}  // namespace ly
