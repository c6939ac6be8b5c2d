// A monkey plays every scene of the build list: random keys, axes, button presses and releases and
// pointer drags, frame after frame. Nothing it does may let an error escape the host, turn a node's
// pose into NaN or infinity, drop a body through the ground, or log an error the scene is not
// known to cause. Seeded and reproducible: a failure names its seed
// (LIFTYARD_MONKEY_SEED=N replays it; LIFTYARD_MONKEY_FRAMES=N changes the length).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>

#include "app/Components.h"
#include "host/content/BuildList.h"
#include "host/core/Log.h"
#include "host/physics/RigidBody.h"
#include "host/ui/Button.h"

namespace ly {
namespace {

constexpr float kFrame = 1.f / 60.f;
// Lower than any floor of the game's scenes: a body down here has fallen through the world.
constexpr float kBelowGround = -20.f;

int envOr(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// Log errors a scene causes by design, by scene name (none yet).
const std::map<std::string, std::set<std::string>> kKnownErrors = {};

bool knownError(const std::string& scene, const std::string& text) {
  auto it = kKnownErrors.find(scene);
  if (it == kKnownErrors.end()) return false;
  for (const std::string& known : it->second)
    if (text.find(known) != std::string::npos) return true;
  return false;
}

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

void eachObject(GameObject& o, const std::function<void(GameObject&)>& fn) {
  fn(o);
  for (Transform* child : o.transform().children()) eachObject(child->gameObject(), fn);
}

class Monkey {
 public:
  Monkey(World& world, uint32_t seed) : world_(world), rng_(seed) {}

  void playFrame() {
    Input& input = world_.input();
    input.newFrame();
    if (chance(0.06)) {
      auto key = static_cast<KeyCode>(pick(1, static_cast<int>(KeyCode::Count) - 1));
      input.setKey(key, !input.held(key));
    }
    if (chance(0.01)) input.releaseAll();
    if (chance(0.02)) {
      static const char* axes[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"};
      const char* axis = axes[pick(0, 4)];
      if (chance(0.3))
        input.clearAxisOverride(axis);
      else
        input.setAxisOverride(axis, std::uniform_real_distribution<float>(-1.f, 1.f)(rng_));
    }
    if (chance(0.03)) pressOrReleaseAButton();
    drag(input);
  }

 private:
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  void pressOrReleaseAButton() {
    std::vector<Button*> buttons;
    for (GameObject* root : world_.roots())
      eachObject(*root, [&](GameObject& o) {
        if (o.activeInHierarchy())
          for (Button* b : o.getComponents<Button>()) buttons.push_back(b);
      });
    if (buttons.empty()) return;
    GameObject& target = buttons[pick(0, static_cast<int>(buttons.size()) - 1)]->gameObject();
    PointerEvent e;
    e.pointerId = pick(0, 3);
    bool press = chance(0.5);
    // Hooks are called as a player's tap would call them, inside the host's guard.
    for (auto& c : target.components())
      world_.guarded(*c, "monkey press", [&] { press ? c->onPointerDown(e) : c->onPointerUp(e); });
  }

  void drag(Input& input) {
    if (dragFrames_ == 0) {
      if (!chance(0.01)) return;
      dragFrames_ = pick(2, 20);
      dragId_ = pick(0, 2);
      dragAt_ = {float(pick(0, 1280)), float(pick(0, 720))};
      input.pointer({dragId_, PointerSample::Kind::Down, dragAt_});
      return;
    }
    dragAt_ += Vec2(float(pick(-40, 40)), float(pick(-40, 40)));
    bool last = --dragFrames_ == 0;
    input.pointer({dragId_, last ? PointerSample::Kind::Up : PointerSample::Kind::Move, dragAt_});
    if (dragId_ == 0) input.moveMouse(dragAt_, Vec2(float(pick(-40, 40)), float(pick(-40, 40))));
  }

  World& world_;
  std::mt19937 rng_;
  int dragFrames_ = 0;
  int dragId_ = 0;
  Vec2 dragAt_{0.f};
};

void playScene(const std::string& scene) {
  const uint32_t seed = static_cast<uint32_t>(envOr("LIFTYARD_MONKEY_SEED", 1000 + static_cast<int>(std::hash<std::string>{}(scene) % 1000)));
  const int frames = envOr("LIFTYARD_MONKEY_FRAMES", 100000);
  SCOPED_TRACE("scene " + scene + ", LIFTYARD_MONKEY_SEED=" + std::to_string(seed));

  LogCapture log;
  World world;
  world.random().seed(seed);
  BuildList list = BuildList::load();
  world.setSceneLoader(buildListSceneLoader(list, ContentFiles::disk()));
  loadBuildScene(world, list, ContentFiles::disk(), list.indexOf(scene));
  Monkey monkey(world, seed);

  for (int frame = 0; frame < frames; ++frame) {
    monkey.playFrame();
    try {
      world.tick(kFrame);
    } catch (const std::exception& e) {
      FAIL() << "frame " << frame << ": an error escaped the host: " << e.what();
    }
    if (frame % 50 != 0 && frame != frames - 1) continue;
    for (GameObject* root : world.roots())
      eachObject(*root, [&](GameObject& o) {
        Vec3 p = o.transform().position();
        ASSERT_TRUE(finite(p) && finite(o.transform().rotation())) << "frame " << frame << ": " << o.transform().path();
        if (o.getComponent<RigidBody>() && o.activeInHierarchy()) {
          ASSERT_GT(p.y, kBelowGround) << "frame " << frame << ": " << o.transform().path() << " fell through the ground";
        }
      });
    for (const LogLine& line : log.errors())
      ASSERT_TRUE(knownError(world.activeSceneName(), line.text)) << "frame " << frame << ": [" << line.tag << "] " << line.text;
  }
}

class MonkeyTest : public ::testing::Test {
 public:
  explicit MonkeyTest(std::string scene) : scene_(std::move(scene)) {}
  void TestBody() override { playScene(scene_); }

 private:
  std::string scene_;
};

}  // namespace
}  // namespace ly

// One test per scene of the build list, which is read once the program runs.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ly::registerAllComponents();
  const ly::BuildList list = ly::BuildList::load();
  for (const ly::BuildEntry& e : list.scenes())
    ::testing::RegisterTest("MonkeyTest", e.name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                            [name = e.name]() -> ::testing::Test* { return new ly::MonkeyTest(name); });
  return RUN_ALL_TESTS();
}
