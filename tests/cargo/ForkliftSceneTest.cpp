// The forklift yard as a player meets it, headless through the same runner as `liftyard sim`:
// a pallet driven to, lifted on the forks with Page Up (and with the lever dragged by a finger),
// reversed onto the finish square, lowered and left there; the time-mode clock running out; the
// level won, scored by time taken or, in time mode, by time left; the yard against a countdown
// run out and won. Seed 64 puts the first pallet
// straight ahead of the forklift and its finish square straight behind, so the keys drive in a
// line. Frames of the key moments go to <build>/forklift-shots.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "cargo/ForkController.h"
#include "cargo/SpawnCargoRandom.h"
#include "cargo/TimerScript.h"
#include "cargo/timer.h"
#include "host/core/Log.h"
#include "host/platform/Platform.h"
#include "host/physics/RigidBody.h"
#include "host/render/MeshRenderer.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Slider.h"
#include "host/ui/UiSystem.h"
#include "host/store/SaveStore.h"
#include "shell/GameManager.h"
#include "support/HeadlessScene.h"
#include "support/ScreenBox.h"

namespace ly {
namespace {

constexpr uint32_t kStraightSeed = 64;
constexpr int kAhead = 2, kBehind = 3;  // spawn point indices in the scene

struct ForkliftYard {
  explicit ForkliftYard(bool timeMode, const char* level = "forklift") : scene(level, kStraightSeed) {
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
  // Deliveries made as the finish zone makes them, wherever the seed put the pallets.
  void deliverAtTheZone(int times) {
    for (int i = 0; i < times; ++i) {
      scene.call("Target/Zone#cargoFinish.CargoHere");
      scene.run(2);
    }
  }
  bool shown(const char* path) { return scene.watch(path + std::string(".active")) == true; }
  void shot(const char* name, int width = 1280, int height = 720) {
    const std::filesystem::path dir = std::filesystem::path(LIFTYARD_GENERATED_DIR).parent_path() / "forklift-shots";
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(renderScreenshot(scene.world(), width, height, (dir / (std::string(name) + ".png")).string(), &error)) << error;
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
  yard.deliverAtTheZone(2);
  ASSERT_TRUE(yard.scene.runUntil([&] { return yard.shown("LevelHud/levelbasarili"); }, 120));
  EXPECT_EQ(yard.scene.watch("ForkliftHud/Tally#Text.text"), "Delivered 3 / 3");
  EXPECT_EQ(yard.scene.watch("LevelEnd#win.starsCount"), 3) << "well within the 4:00 par";
  EXPECT_EQ(yard.scene.watch("LevelHud/levelbasarili/Box/Result#Text.text").get<std::string>().rfind("Time ", 0), 0u);
}

// In time mode the stars come from what the clock has left when the last pallet is in (its bonus
// counted), not from the time taken: 3 from 1:30 left, 2 from 0:45.
TEST(ForkliftSceneTest, InTimeModeTheStarsComeFromTheTimeLeftOnTheClock) {
  struct Case {
    const char* label;
    float leftBeforeLastBonus;
    int stars;
    const char* result;
  };
  const Case cases[] = {
      {"plenty left", 70.f, 3, "Time left 1:40 (three stars from 1:30)"},
      {"just the three-star mark", 60.f, 3, "Time left 1:30 (three stars from 1:30)"},
      {"under the three-star mark", 59.f, 2, "Time left 1:29 (three stars from 1:30)"},
      {"just the two-star mark", 15.f, 2, "Time left 0:45 (three stars from 1:30)"},
      {"nearly out", 5.f, 1, "Time left 0:35 (three stars from 1:30)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ForkliftYard yard(true);
    yard.deliverAtTheZone(2);
    yard.scene.component<TimerScript>("ForkliftHud/Clock").TimerValue = c.leftBeforeLastBonus;
    yard.deliverAtTheZone(1);
    ASSERT_TRUE(yard.scene.runUntil([&] { return yard.shown("LevelHud/levelbasarili"); }, 120));
    EXPECT_EQ(yard.scene.watch("LevelEnd#win.starsCount"), c.stars);
    EXPECT_EQ(yard.scene.watch("LevelHud/levelbasarili/Box/Result#Text.text"), c.result);
  }
}

// The lift lever as a finger works it: pushed up it holds +1 and the carriage rises; let go it
// springs back to 0 and the carriage stays; pulled down it lowers the carriage.
TEST(ForkliftSceneTest, TheLiftLeverDraggedWithAFingerRaisesAndLowersTheForks) {
  LogCapture log;
  ForkliftYard yard(false);
  yard.scene.world().system<UiSystem>().setScreenSize({2340, 1080});
  yard.run(2);
  RectTransform& rect = yard.scene.component<RectTransform>("ForkliftHud/LeverPanel/Lever");
  Slider& lever = yard.scene.component<Slider>("ForkliftHud/LeverPanel/Lever");
  const auto corners = rect.screenCorners();  // bottom-left, top-left, top-right, bottom-right
  const Vec2 middle = rect.screenCenter();
  const Vec2 top = (corners[1] + corners[2]) * 0.5f + Vec2(0.f, -4.f) * glm::sign(corners[1].y - corners[0].y);
  const Vec2 bottom = (corners[0] + corners[3]) * 0.5f;
  const float start = yard.carriage();

  yard.scene.pointer(3, middle.x, middle.y, true);
  yard.run(1);
  EXPECT_FLOAT_EQ(lever.value(), 0.f) << "touched in the middle, the lever holds";
  yard.scene.pointer(3, middle.x, (middle.y + top.y) * 0.5f, true);
  yard.run(1);
  yard.scene.pointer(3, top.x, top.y, true);
  yard.run(60);
  EXPECT_FLOAT_EQ(lever.value(), 1.f);
  const float raised = yard.carriage();
  EXPECT_GT(raised, start + 0.2f) << "a second pushed up lifts the carriage";

  yard.scene.pointer(3, top.x, top.y, false);
  yard.run(30);
  EXPECT_FLOAT_EQ(lever.value(), 0.f) << "let go, it springs back";
  EXPECT_NEAR(yard.carriage(), raised, 0.02f) << "and the carriage stays where it was";

  yard.scene.pointer(4, middle.x, middle.y, true);
  yard.run(1);
  yard.scene.pointer(4, bottom.x, bottom.y, true);
  ASSERT_TRUE(yard.until([&] { return yard.carriage() < start + 0.01f; }, 300)) << "pulled down, it lowers the carriage";
  EXPECT_FLOAT_EQ(lever.value(), -1.f);
  yard.scene.pointer(4, bottom.x, bottom.y, false);
  yard.run(2);
  EXPECT_FLOAT_EQ(lever.value(), 0.f);
  EXPECT_TRUE(log.errors().empty());
}

// The forklift's controls and read-outs as they lie on the screen at a desktop's 1280x720 and a
// phone's 2340x1080: none covers another, and each stays on the screen.
TEST(ForkliftSceneTest, TheHudsBoxesStayClearOfEachOtherOnADesktopAndAPhone) {
  ForkliftYard yard(true);
  UiSystem& ui = yard.scene.world().system<UiSystem>();
  const char* const boxes[] = {"ForkliftHud/LeverPanel", "ForkliftHud/Clock", "ForkliftHud/Tally",
                               "DrivingKit/Wheel",       "DrivingKit/Brake",  "DrivingKit/Accel",
                               "LevelHud/Brief",         "LevelHud/PauseButton"};
  for (Vec2 size : {Vec2(1280, 720), Vec2(2340, 1080)}) {
    SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
    ui.setScreenSize(size);
    ui.drawOrder();  // lays everything out for this screen
    for (size_t i = 0; i < std::size(boxes); ++i) {
      const ScreenBox a = boxOf(yard.scene, boxes[i]);
      EXPECT_GE(a.lo.x, 0.f) << boxes[i];
      EXPECT_GE(a.lo.y, 0.f) << boxes[i];
      EXPECT_LE(a.hi.x, size.x) << boxes[i];
      EXPECT_LE(a.hi.y, size.y) << boxes[i];
      for (size_t j = i + 1; j < std::size(boxes); ++j)
        EXPECT_FALSE(overlap(a, boxOf(yard.scene, boxes[j]))) << boxes[i] << " covers " << boxes[j];
    }
  }
}

// The yard against a countdown: whole seconds off while the game runs, none while paused; its end
// first is game over with the controls put away, and a pallet set down after that wins nothing.
// Chosen in time mode, the level keeps its countdown and no carrying clock: pick-ups go on.
TEST(ForkliftSceneTest, AgainstTheCountdownItsEndIsGameOverAndLateDeliveriesWinNothing) {
  LogCapture log;
  ForkliftYard yard(true, "Forklift Rush");
  const std::string seconds = "Countdown/Panel/Seconds#Text.text";
  EXPECT_FALSE(yard.shown("ForkliftHud/Clock")) << "no carrying clock beside the countdown";
  EXPECT_EQ(yard.scene.watch(seconds), "180");
  yard.run(60);
  EXPECT_EQ(yard.scene.watch(seconds), "179");
  yard.scene.call("GameManager#GameManager.Pause");
  yard.run(180);
  EXPECT_EQ(yard.scene.watch(seconds), "179") << "paused, the countdown holds";
  yard.scene.call("GameManager#GameManager.Unpause");

  ASSERT_NO_FATAL_FAILURE(yard.slideUnder());
  EXPECT_TRUE(yard.shown("Target")) << "the pick-up shows the finish square in time mode too";
  yard.shot("countdown_phone", 2340, 1080);
  yard.scene.component<timer>("Countdown").timeLeft = 2;
  ASSERT_TRUE(yard.scene.runUntil([&] { return yard.shown("LevelHud/GameOverPanel"); }, 200));
  EXPECT_EQ(yard.scene.watch(seconds), "0");
  EXPECT_EQ(yard.scene.watch("LevelHud/GameOverPanel/Box/Title#Text.text"), "Time's up");
  EXPECT_FALSE(yard.shown("DrivingKit")) << "the controls are put away";
  EXPECT_FLOAT_EQ(yard.scene.world().time().timeScale, 0.f) << "the game stops at the end";
  yard.shot("countdown_time_up");

  yard.deliverAtTheZone(3);
  yard.run(60);
  EXPECT_FALSE(yard.shown("LevelHud/levelbasarili"));
  EXPECT_TRUE(log.errors().empty()) << log.errors().front().text;
}

TEST(ForkliftSceneTest, AgainstTheCountdownThreeDeliveriesWinAndStopIt) {
  ForkliftYard yard(false, "Forklift Rush");
  yard.scene.component<timer>("Countdown").timeLeft = 5;
  yard.deliverAtTheZone(3);
  ASSERT_TRUE(yard.scene.runUntil([&] { return yard.shown("LevelHud/levelbasarili"); }, 120));
  EXPECT_EQ(yard.scene.watch("LevelEnd#win.starsCount"), 3);
  const Json left = yard.scene.watch("Countdown/Panel/Seconds#Text.text");
  yard.run(60 * 8);
  EXPECT_EQ(yard.scene.watch("Countdown/Panel/Seconds#Text.text"), left) << "the countdown stopped at the win";
  EXPECT_FALSE(yard.shown("LevelHud/GameOverPanel")) << "no finish menu over the success panel";
}

TEST(ForkliftSceneTest, ShotsOfACarriedPalletUnderTheArrowAndOfTheSquareTurnedGreen) {
  ForkliftYard yard(true);
  ASSERT_NO_FATAL_FAILURE(yard.slideUnder());
  ASSERT_TRUE(yard.hold("PageUp", [&] { return yard.carriage() > 0.6f; }, 300));
  yard.tap("E");  // the view a quarter turn round, to see the load from the side
  yard.run(90);
  yard.shot("carrying_with_arrow");
  yard.shot("carrying_with_arrow_phone", 2340, 1080);  // the HUD at a phone's size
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
