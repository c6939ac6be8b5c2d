// Frames of the free-mode yard at night, the crane lifting a crate with the headlights on, seen
// from the orbit camera and from the crane cabin. Each run leaves them in <build>/serbest-shots.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/platform/Platform.h"
#include "host/render/Light.h"
#include "host/render/Quality.h"
#include "host/ui/RectTransform.h"
#include "host/ui/UiSystem.h"
#include "support/HeadlessScene.h"
#include "support/ImageCompare.h"

namespace ly {
namespace {

const std::string kCrane = "CraneTruck/Carrier/TurretMount/Crane#CraneController.";
constexpr int kWidth = 960;
constexpr int kHeight = 540;

float meanBrightness(const FrameImage& image) {
  double sum = 0.0;
  for (int y = 0; y < image.height; y += 4)
    for (int x = 0; x < image.width; x += 4) sum += image.brightness(x, y);
  return static_cast<float>(sum / ((image.width / 4) * (image.height / 4)));
}

// The share of sampled pixels brighter than `level` (0-255).
float brightShare(const FrameImage& image, float level) {
  int bright = 0, all = 0;
  for (int y = 0; y < image.height; y += 2)
    for (int x = 0; x < image.width; x += 2, ++all) bright += image.brightness(x, y) > level;
  return static_cast<float>(bright) / static_cast<float>(all);
}

FrameImage shoot(HeadlessScene& scene, const std::string& name, int width = kWidth, int height = kHeight) {
  FrameImage image = renderImage(scene.world(), width, height);
  std::filesystem::path dir = std::filesystem::path(LIFTYARD_GENERATED_DIR).parent_path() / "serbest-shots";
  std::filesystem::create_directories(dir);
  std::string error;
  EXPECT_TRUE(renderScreenshot(scene.world(), width, height, (dir / (name + ".png")).string(), &error)) << error;
  return image;
}

TEST(SerbestShotsTest, NightLiftWithHeadlightsFromTheOrbitAndTheCabin) {
  Quality::setLevel(2, true);
  HeadlessScene scene("serbest");
  scene.run(2);
  scene.call("Power#ONOFFTruckCrane.StartCrane");
  scene.run(40);
  scene.tap("P");
  scene.tap("K");
  scene.call("CraneTruck/Carrier/TurretMount/Crane#CraneController.halatindirac");
  scene.run(40);
  scene.call("CraneTruck/Carrier/TurretMount/Crane#CraneController.halatindiracdur");
  scene.run(30);
  scene.tap("L");
  scene.call("CraneTruck/Carrier/TurretMount/Crane#CraneController.halatkaldirac");
  scene.run(80);
  scene.call("CraneTruck/Carrier/TurretMount/Crane#CraneController.halatkaldiracdur");
  scene.call("CraneTruck/Carrier/TurretMount/Crane#CraneController.kolukaldir");
  scene.run(300);  // the boom up 10 degrees lifts the crate clear of the ground
  scene.call("CraneTruck/Carrier/TurretMount/Crane#CraneController.kolkaldirdur");
  scene.call("CraneTruck/Carrier/TurretMount/Crane#CraneController.kabinsagac");
  scene.run(50);  // 10 degrees round, the crate swinging on the hook in the headlights' reach
  scene.call("CraneTruck/Carrier/TurretMount/Crane#CraneController.kabinsagacdur");
  scene.run(20);
  ASSERT_EQ(scene.watch("Crate A#Props.cargoCapture_Bool"), false);
  ASSERT_GT(scene.watch("Crate A")[0][1].get<float>(), 0.3f);

  for (int i = 0; i < 8; ++i) {  // the player scrolls the orbit camera in and turns it to the load
    scene.axis("Mouse ScrollWheel", 1.f);
    scene.axis("Mouse X", -0.4f);
    scene.run(1);
  }
  scene.axis("Mouse ScrollWheel", 0.f);
  scene.axis("Mouse X", 0.f);
  scene.run(1);
  FrameImage day = shoot(scene, "day_orbit");
  scene.component<Light>("Sun").intensity = 0.02f;
  scene.tap("N");
  ASSERT_TRUE(scene.component<Light>("CraneTruck/Carrier/HeadlightL/Beam").enabled());
  FrameImage orbit = shoot(scene, "night_orbit");

  scene.tap("C");  // the cabin view; the mouse turns it toward the boom
  scene.axis("Mouse X", 2.f);
  scene.run(1);
  scene.axis("Mouse X", 0.f);
  scene.run(1);
  FrameImage cabin = shoot(scene, "night_cabin");
  Quality::setLevel(Quality::defaultLevel(), true);
  if (day.rgba.empty() || orbit.rgba.empty() || cabin.rgba.empty()) return;

  EXPECT_LT(meanBrightness(orbit), meanBrightness(day) * 0.5f);
  // The headlights' pools and the lit lenses stand out of the dark.
  EXPECT_GT(brightShare(orbit, 90.f), 0.002f);
  EXPECT_GT(brightShare(cabin, 90.f), 0.002f);
}

// The help list over the yard on a wide and a squarer screen: the crane's buttons under it are
// hidden behind the panel, not showing through it.
TEST(SerbestShotsTest, HelpListHidesTheButtonsUnderIt) {
  HeadlessScene scene("serbest");
  scene.run(2);
  scene.tap("F1");
  for (Vec2 size : {Vec2(1920, 1080), Vec2(1024, 768)}) {
    std::string name = "help_" + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
    SCOPED_TRACE(name);
    FrameImage image = shoot(scene, name, int(size.x), int(size.y));
    if (image.rgba.empty()) return;
    scene.world().system<UiSystem>().setScreenSize(size);
    Vec2 button = scene.component<RectTransform>("CraneHud/Buttons/SlewLeft").screenCenter();
    Vec4 seen = image.at(int(button.x), image.height - 1 - int(button.y));
    EXPECT_LT(glm::length(Vec3(seen) - Vec3(14, 17, 22)), 6.f) << "the panel's colour where the button lies";
  }
}

}  // namespace
}  // namespace ly
