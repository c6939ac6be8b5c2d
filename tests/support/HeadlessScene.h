#pragma once
// A real scene run headless for scene tests, on the same runner as `liftyard sim`: start a scene
// by build-list name or file, apply input as a player would make it, tick frames, read watches.
//
//   HeadlessScene scene("demo");
//   scene.key("Space", true);
//   scene.run(30);
//   EXPECT_EQ(scene.watch("Turntable#DemoSpinner.degreesPerSecond"), 45.0);
#include <filesystem>
#include <string>

#include "app/Game.h"
#include "app/SceneRunner.h"

namespace ly {

class HeadlessScene {
 public:
  // Saved data goes to a fresh temporary folder, removed afterwards.
  explicit HeadlessScene(const std::string& scene, uint32_t seed = 1, float dt = SceneRunner::kDefaultDelta);
  // Saved data in `dataDir`, which stays: a second scene on the same folder is the game started again.
  HeadlessScene(const std::string& scene, const std::filesystem::path& dataDir);
  ~HeadlessScene();
  HeadlessScene(const HeadlessScene&) = delete;
  HeadlessScene& operator=(const HeadlessScene&) = delete;

  Game& game() { return *game_; }
  World& world() { return game_->world(); }
  SceneRunner& runner() { return *runner_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // Input, applied now (before the next frame), exactly as the events of `liftyard sim --input`.
  void key(const std::string& name, bool down);
  void axis(const std::string& name, float value);
  // "Path/To/Object#TypeName.handler".
  void call(const std::string& handler, Json args = Json::array());
  void press(const std::string& path, int pointerId = 0);
  void release(const std::string& path, int pointerId = 0);
  void pointer(int id, float x, float y, bool down);
  // Any event in the --input format; its "frame" may be left out.
  void event(Json event);
  // A key tapped as a player taps it: down for one frame, up for the next.
  void tap(const std::string& keyName);
  // An on-screen hold button held for `frames`: `target` ("Path#TypeName.") + `press`, the frames,
  // then `target` + `release`.
  void hold(const std::string& target, const std::string& press, const std::string& release, int frames);

  // Runs frames; `frames` is the step limit of the test's loop.
  void run(int frames);
  // Runs until `done` holds or `maxFrames` have run; true when it held.
  template <class F>
  bool runUntil(F done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      runner_->step();
    }
    return done();
  }
  // A watch expression's value now (see SceneRunner.h); throws SimError when it names nothing.
  Json watch(const std::string& expression) { return runner_->read(expression); }
  // The object at a path; fails the test when there is none.
  GameObject& object(const std::string& path);
  template <class T>
  T& component(const std::string& path) {
    T* c = object(path).getComponent<T>();
    if (!c) throw SimError("no such component on " + path);
    return *c;
  }

 private:
  void start(const std::string& scene, uint32_t seed, float dt);
  std::filesystem::path dataDir_;
  bool ownsDataDir_ = true;
  std::unique_ptr<Game> game_;
  std::unique_ptr<SceneRunner> runner_;
};

}  // namespace ly
