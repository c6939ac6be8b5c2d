/*
 * Runs a game scene for tests with null audio. start() builds the Game on a data folder, the
 * SceneRunner on the game's world, and then starts the scene. The input helpers each build a JSON
 * event and send it through event(), which parses and applies it at once; game time moves on when
 * the runner is stepped.
 */
#include "support/HeadlessScene.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace ly {

namespace {
std::filesystem::path makeTempFolder() {
  // mkdtemp writes over the six X's in place, so the pattern has to be a writable string ending in
  // them.
  std::string pattern = (std::filesystem::temp_directory_path() / "liftyard-scene-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  return pattern;
}
}  // namespace

HeadlessScene::HeadlessScene(const std::string& scene, uint32_t seed, float dt) : dataDir_(makeTempFolder()) {
  start(scene, seed, dt);
}

HeadlessScene::HeadlessScene(const std::string& scene, const std::filesystem::path& dataDir)
    : dataDir_(dataDir), ownsDataDir_(false) {
  start(scene, 1, SceneRunner::kDefaultDelta);
}

void HeadlessScene::start(const std::string& scene, uint32_t seed, float dt) {
  HeadlessPlatform::useNullAudio();
  game_ = std::make_unique<Game>(GameOptions{dataDir_.string(), seed});
  runner_ = std::make_unique<SceneRunner>(game_->world(), dt);
  game_->start(scene);
}

HeadlessScene::~HeadlessScene() {
  // The runner was built on the game's world, so it goes first; the folder goes last, once the
  // game using it is gone.
  runner_.reset();
  game_.reset();
  // With an error code, a failed removal is not thrown out of the destructor.
  std::error_code ec;
  if (ownsDataDir_) std::filesystem::remove_all(dataDir_, ec);
}

void HeadlessScene::event(Json e) {
  if (!e.contains("frame")) e["frame"] = 0;
  runner_->apply(parseSimEvent(e, "test event", ""));
}

void HeadlessScene::key(const std::string& name, bool down) { event({{"key", name}, {"down", down}}); }
void HeadlessScene::axis(const std::string& name, float value) { event({{"axis", name}, {"value", value}}); }
void HeadlessScene::call(const std::string& handler, Json args) { event({{"call", handler}, {"args", std::move(args)}}); }
void HeadlessScene::press(const std::string& path, int id) { event({{"press", path}, {"id", id}}); }
void HeadlessScene::release(const std::string& path, int id) { event({{"release", path}, {"id", id}}); }
void HeadlessScene::tap(const std::string& keyName) {
  key(keyName, true);
  // This frame sees the key down; without it the press and release would fall between the same two
  // frames.
  run(1);
  key(keyName, false);
  run(1);
}

void HeadlessScene::hold(const std::string& target, const std::string& press, const std::string& release, int frames) {
  call(target + press);
  run(frames);
  call(target + release);
}

void HeadlessScene::pointer(int id, float x, float y, bool down) {
  event({{"pointer", {{"id", id}, {"x", x}, {"y", y}, {"down", down}}}});
}

void HeadlessScene::run(int frames) {
  for (int i = 0; i < frames; ++i) runner_->step();
}

GameObject& HeadlessScene::object(const std::string& path) {
  GameObject* o = world().find(path);
  if (!o) {
    // Marks the test failed even if something catches the exception below, which is needed because
    // there is no object to return a reference to.
    ADD_FAILURE() << "no object " << path;
    throw SimError("no object " + path);
  }
  return *o;
}

}  // namespace ly
