// The forklift yard as a player meets it, headless through the same runner as `liftyard sim`:
// a pallet driven to, lifted on the forks with Page Up, reversed onto the finish square, lowered
// and left there; the time-mode clock running out; the level won. Seed 64 puts the first pallet
// straight ahead of the forklift and its finish square straight behind, so the keys drive in a
// line. Frames of the key moments go to <build>/forklift-shots.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "cargo/ForkController.h"
#include "cargo/SpawnCargoRandom.h"
#include "cargo/TimerScript.h"
#include "host/core/Log.h"
#include "host/platform/Platform.h"
#include "host/physics/RigidBody.h"
#include "host/render/MeshRenderer.h"
#include "host/store/SaveStore.h"
#include "shell/GameManager.h"
#include "support/HeadlessScene.h"

namespace ly {
namespace {

constexpr uint32_t kStraightSeed = 64;
constexpr int kAhead = 2, kBehind = 3;  // spawn point indices in the scene

struct ForkliftYard {
  explicit ForkliftYard(bool timeMode) : scene("forklift", kStraightSeed) {
    if (timeMode) {
      // The menu's choice, then the level started again with R as a player would.
      preferences(scene.world()).set(pref::GameMode, "TimeMode");
      scene.world().random().seed(kStraightSeed);  // the same yard again
      tap("R");
      scene.run(2);
    }
    run(30);  // the forklift settles on its springs
  }
  void tap(const char* key) {
    scene.key(key, true);
    scene.run(1);
    scene.key(key, false);
    scene.run(1);
  }
  // Runs until `done` holds, calling `everyFrame` (when set) before each check.
  template <class F>
  bool until(F done, int frames) {
    return scene.runUntil([&] {
      if (everyFrame) everyFrame();
      return done();
    }, frames);
  }
  void run(int frames) { until([] { return false; }, frames); }
  // Holds `key` until `done` holds (within `frames`), then lets go.
  template <class F>
  bool hold(const char* key, F done, int frames) {
    scene.key(key, true);
    const bool reached = until(done, frames);
    scene.key(key, false);
    return reached;
  }
  GameObject* pallet() { return scene.world().findWithTag("Cargo"); }
  Vec3 palletAt() { return pallet()->transform().position(); }
  float carriage() { return scene.object("Forklift/Lift/Carriage").transform().localPosition().y; }
  float platformZ() { return scene.object("Forklift/Lift/Carriage/Platform").transform().position().z; }
  // Along the forklift's heading: forward positive. A brake pedal held until the sign would flip.
  float along() {
    return glm::dot(scene.component<RigidBody>("Forklift").velocity(), scene.object("Forklift").transform().forward());
  }
  bool stoppedGoingForward() { return along() < 0.1f; }
  bool stoppedGoingBack() { return along() > -0.1f; }
  int delivered() { return GameManager::Instance->collectedCargo(); }
  bool shown(const char* path) { return scene.watch(path + std::string(".active")) == true; }
  void shot(const char* name) {
    const std::filesystem::path dir = std::filesystem::path(LIFTYARD_GENERATED_DIR).parent_path() / "forklift-shots";
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(renderScreenshot(scene.world(), 1280, 720, (dir / (std::string(name) + ".png")).string(), &error)) << error;
  }

  // Up to the pallet ahead at a walking pace, the forks under it, stopped.
  void slideUnder() {
    ASSERT_TRUE(hold("W", [&] { return platformZ() > palletAt().z - 2.6f; }, 600));
    ASSERT_TRUE(hold("S", [&] { return along() < 0.9f; }, 300));
    ASSERT_TRUE(until([&] { return platformZ() > palletAt().z - 0.1f; }, 400)) << "rolls on under the pallet";
    ASSERT_TRUE(hold("S", [&] { return stoppedGoingForward(); }, 300)) << "brakes to a stop with the forks under the pallet";
  }
  // Backs the pallet on the forks onto the square behind at a careful 1.5 m/s, the reverse
  // pedal let off and on again (W is the only brake when reversing).
  void reverseOnto(Vec3 square) {
    ASSERT_TRUE(until([&] {
      scene.key("S", along() > -1.5f);
      return palletAt().z < square.z + 0.4f;
    }, 2000)) << "reverses with the pallet on the forks";
    scene.key("S", false);
    ASSERT_TRUE(hold("W", [&] { return stoppedGoingBack(); }, 300));
    EXPECT_NEAR(palletAt().x, square.x, 0.5f);
    EXPECT_NEAR(palletAt().z, square.z, 0.8f);
  }
  // Drives up to the pallet ahead and slides the forks under it, lifts it clear with Page Up,
  // reverses onto the square behind, lowers it with Page Down and backs off it.
  void deliverStraightBack() {
    SpawnCargoRandom& spawner = scene.component<SpawnCargoRandom>("Delivery");
    ASSERT_EQ(spawner.spawnPointIndexC, kAhead) << "the seed no longer puts the pallet ahead";
    const float groundHeight = palletAt().y;
    ASSERT_NO_FATAL_FAILURE(slideUnder());
    ASSERT_TRUE(shown("Target")) << "sliding under the pallet shows the finish square";
    ASSERT_EQ(spawner.spawnPointIndexF, kBehind) << "the seed no longer puts the square behind";

    ASSERT_TRUE(hold("PageUp", [&] { return carriage() > 0.5f; }, 300));
    run(20);
    EXPECT_GT(palletAt().y, groundHeight + 0.2f) << "the forks carry the pallet up through the physics";

    ASSERT_NO_FATAL_FAILURE(reverseOnto(scene.object("Target").transform().position()));
    ASSERT_TRUE(hold("PageDown", [&] { return carriage() < 0.08f; }, 400));
    run(30);
    EXPECT_NEAR(palletAt().y, groundHeight, 0.05f) << "set down on the ground";
    const Vec3 setDown = palletAt();
    // Backing out: the forks slide out from under the pallet, which stays where it lies.
    ASSERT_TRUE(hold("S", [&] { return platformZ() < setDown.z - 3.5f; }, 600));
    ASSERT_TRUE(hold("W", [&] { return stoppedGoingBack(); }, 300));
    EXPECT_LT(glm::length(palletAt() - setDown), 0.3f);
  }

  std::function<void()> everyFrame;
  HeadlessScene scene;
};

TEST(ForkliftSceneTest, APalletDrivenToTheSquareWithTheKeysIsDeliveredWithTheTimeBonus) {
  LogCapture log;
  ForkliftYard yard(true);
  ASSERT_TRUE(yard.shown("ForkliftHud/Clock")) << "time mode shows the clock";
  TimerScript& clock = yard.scene.component<TimerScript>("ForkliftHud/Clock");
  EXPECT_FALSE(clock.TimedMode) << "stopped until a pallet is picked up";
  // The delivery comes two seconds after the forks leave the square, while backing off it: the
  // clock runs until then and takes the bonus in that frame.
  float before = clock.TimerValue;
  bool ranWhileCarried = false;
  yard.everyFrame = [&] {
    if (yard.delivered() == 0) {
      ranWhileCarried = ranWhileCarried || clock.TimedMode;
      before = clock.TimerValue;
    }
  };
  ASSERT_NO_FATAL_FAILURE(yard.deliverStraightBack());
  ASSERT_TRUE(yard.scene.runUntil([&] { return yard.delivered() == 1; }, 200));
  EXPECT_TRUE(ranWhileCarried);
  EXPECT_LT(before, 60.f);
  EXPECT_FALSE(clock.TimedMode);
  EXPECT_NEAR(clock.TimerValue, before + 30.f, 1e-3f);
  yard.scene.run(30);
  EXPECT_EQ(yard.scene.watch("ForkliftHud/Clock/Text#Text.text"), TimerScript::format(before + 30.f));
  EXPECT_FALSE(yard.shown("Target")) << "the square hides until the next pick-up";
  EXPECT_EQ(yard.scene.watch("ForkliftHud/Tally#Text.text"), "Delivered 1 / 3");
  EXPECT_EQ(yard.scene.world().findAllWithTag("Cargo").size(), 1u) << "the delivered pallet went, a new one waits";
  EXPECT_TRUE(log.errors().empty());
}

TEST(ForkliftSceneTest, InTimeModeTheClockRunningOutWhileCarryingIsGameOver) {
  ForkliftYard yard(true);
  TimerScript& clock = yard.scene.component<TimerScript>("ForkliftHud/Clock");
  clock.TimerValue = 4.f;
  ASSERT_NO_FATAL_FAILURE(yard.slideUnder());
  ASSERT_TRUE(clock.TimedMode);
  ASSERT_TRUE(yard.scene.runUntil([&] { return yard.shown("LevelHud/GameOverPanel"); }, 400));
  EXPECT_EQ(yard.scene.watch("ForkliftHud/Clock/Text#Text.text"), "0.00");
  EXPECT_FLOAT_EQ(yard.scene.world().time().timeScale, 0.f);
  yard.shot("time_mode_game_over");
}

TEST(ForkliftSceneTest, UntimedThreeDeliveriesWinTheLevel) {
  ForkliftYard yard(false);
  EXPECT_FALSE(yard.shown("ForkliftHud/Clock")) << "no clock outside time mode";
  ASSERT_NO_FATAL_FAILURE(yard.deliverStraightBack());
  ASSERT_TRUE(yard.scene.runUntil([&] { return yard.delivered() == 1; }, 200));
  EXPECT_FALSE(yard.shown("LevelHud/levelbasarili"));
  // The next two pallets land wherever the seed puts them: delivered as the zone delivers them.
  for (int i = 0; i < 2; ++i) {
    yard.scene.call("Target/Zone#cargoFinish.CargoHere");
    yard.scene.run(2);
  }
  ASSERT_TRUE(yard.scene.runUntil([&] { return yard.shown("LevelHud/levelbasarili"); }, 120));
  EXPECT_EQ(yard.scene.watch("ForkliftHud/Tally#Text.text"), "Delivered 3 / 3");
}

TEST(ForkliftSceneTest, ShotsOfACarriedPalletUnderTheArrowAndOfTheSquareTurnedGreen) {
  ForkliftYard yard(true);
  ASSERT_NO_FATAL_FAILURE(yard.slideUnder());
  ASSERT_TRUE(yard.hold("PageUp", [&] { return yard.carriage() > 0.6f; }, 300));
  yard.tap("E");  // the view a quarter turn round, to see the load from the side
  yard.run(90);
  yard.shot("carrying_with_arrow");
  yard.tap("Q");
  yard.run(90);
  ASSERT_NO_FATAL_FAILURE(yard.reverseOnto(yard.scene.object("Target").transform().position()));
  ASSERT_TRUE(yard.hold("PageDown", [&] { return yard.carriage() < 0.08f; }, 400));
  yard.scene.run(20);
  EXPECT_EQ(yard.scene.component<MeshRenderer>("Target/BarN").drawMaterial().color, (Color{0, 255, 0, 255}))
      << "the pallet in the square turns it green";
  yard.tap("Q");
  yard.scene.run(120);
  yard.shot("square_green_view_turned");
}

}  // namespace
}  // namespace ly
