// The hook camera in free mode, as a player meets it: part of the camera swap and on its own key
// and button, looking down from the boom tip at the hook, with the hook's height on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cameras/HookCamera.h"
#include "host/core/Log.h"
#include "host/platform/Platform.h"
#include "host/render/Camera.h"
#include "host/ui/Text.h"
#include "support/CraneSteps.h"
#include "support/HeadlessScene.h"
#include "support/ImageCompare.h"

namespace ly {
namespace {

const std::string kCrane = "CraneTruck/Carrier/TurretMount/Crane";

const char* rendering(HeadlessScene& scene) {
  for (const char* camera : {"OrbitCamera", "CabinCamera", "HookCamera/View"})
    if (scene.component<Camera>(camera).enabled()) return camera;
  return "none";
}

TEST(HookCameraSceneTest, TheSwapRunsThroughTheHookCameraAndItsKeyAndButtonGoStraightThereAndBack) {
  LogCapture log;
  HeadlessScene scene("serbest");
  scene.run(2);
  auto click = [&](const std::string& path) {
    scene.press(path);
    scene.run(1);
    scene.release(path);
    scene.run(1);
  };
  for (const char* expected : {"CabinCamera", "HookCamera/View", "OrbitCamera"}) {
    SCOPED_TRACE(expected);
    scene.tap("C");
    EXPECT_STREQ(rendering(scene), expected);
  }
  scene.tap("Z");
  EXPECT_STREQ(rendering(scene), "HookCamera/View");
  EXPECT_TRUE(scene.object("HookCamera/Panel").activeSelf()) << "its read-out shows with it";
  scene.tap("Z");
  EXPECT_STREQ(rendering(scene), "OrbitCamera");
  EXPECT_FALSE(scene.object("HookCamera/Panel").activeSelf());
  click("YardUi/Electrics/HookCamera");
  EXPECT_STREQ(rendering(scene), "HookCamera/View");
  click("YardUi/Electrics/HookCamera");
  EXPECT_STREQ(rendering(scene), "OrbitCamera");
  for (const LogLine& line : log.errors()) ADD_FAILURE() << line.tag << ": " << line.text;
}

TEST(HookCameraSceneTest, ItHangsUnderTheBoomTipLookingDownAtTheHookAndReadsTheHooksHeight) {
  HeadlessScene scene("serbest");
  readyTheCrane(scene);
  scene.press("CraneHud/Buttons/HookDown");  // onto the crate under the boom tip
  scene.run(40);
  scene.release("CraneHud/Buttons/HookDown");
  scene.run(60);
  scene.tap("Z");
  scene.run(1);
  const HookCamera& camera = scene.component<HookCamera>("HookCamera/View");
  const Transform& view = scene.object("HookCamera/View").transform();
  const Vec3 tip = scene.object(kCrane + "/Turret/BoomPivot/Section3/BoomTip").transform().position();
  const Vec3 hook = scene.object(kCrane + "/Hook").transform().position();
  EXPECT_LT(glm::length(view.position() - (tip - Vec3(0.f, camera.below, 0.f))), 0.01f);
  EXPECT_GT(glm::dot(view.forward(), glm::normalize(hook - view.position())), 0.999f) << "looking at the hook";
  EXPECT_LT(view.forward().y, -0.9f) << "straight down the rope";
  // The yard's first crate stands under the hook, its top 1 m up.
  EXPECT_NEAR(camera.hookHeight, hook.y - 1.f, 0.02f);
  EXPECT_NE(scene.component<Text>("HookCamera/Panel/Height").text.find("m up"), std::string::npos);
  EXPECT_EQ(camera.padDistance, -1.f) << "free mode names no pad";
  // Tied to the hook, the crate is the hook's own: the height is down to the ground under it.
  scene.tap("L");
  ASSERT_EQ(scene.watch("Crate A#Props.cargoCapture_Bool"), false);
  scene.run(30);
  EXPECT_NEAR(camera.hookHeight, scene.object(kCrane + "/Hook").transform().position().y, 0.02f);

  // Lifted clear, as the player sees it: the crate under the hook, the read-out at the top.
  scene.hold("CraneTruck/Carrier/TurretMount/Crane#CraneController.", "kolukaldir", "kolkaldirdur", 600);
  scene.hold("CraneTruck/Carrier/TurretMount/Crane#CraneController.", "halatindirac", "halatindiracdur", 120);
  scene.run(120);
  const std::filesystem::path dir = std::filesystem::path(LIFTYARD_GENERATED_DIR).parent_path() / "lmi-shots";
  std::filesystem::create_directories(dir);
  std::string error;
  EXPECT_TRUE(renderScreenshot(scene.world(), 1280, 720, (dir / "hook-camera.png").string(), &error)) << error;
  const FrameImage frame = renderImage(scene.world(), 1280, 720);
  EXPECT_LT(frame.brightness(640 + 96, 37), 60.f) << "the read-out's panel at the top centre";
}

}  // namespace
}  // namespace ly
