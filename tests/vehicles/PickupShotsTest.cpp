// Frames of the pickup course with the touch kit over the car, the wheel turned and the gas held,
// then the brake held, at a desktop's 1280 x 720 and a phone's 2340 x 1080. Each run leaves them in
// <build>/pickup-shots.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "host/platform/Platform.h"
#include "host/ui/Button.h"
#include "host/ui/RectTransform.h"
#include "host/ui/UiSystem.h"
#include "support/HeadlessScene.h"
#include "vehicles/NewCarController.h"
#include "vehicles/SteeringWheel.h"

namespace ly {
namespace {

TEST(PickupShotsTest, TheKitSitsInTheCornersThumbSizedWithTheWheelTurnedAndTheGasHeld) {
  struct ShotCase {
    const char* name;
    Vec2 screen;
    float minWheel, minPedalWidth;  // pixels: thumb-sized on a phone, plain to see on a desktop
  };
  const ShotCase cases[] = {
      {"desktop_1280x720", {1280.f, 720.f}, 240.f, 120.f},
      {"phone_2340x1080", {2340.f, 1080.f}, 380.f, 200.f},
  };
  const std::filesystem::path dir = std::filesystem::path(LIFTYARD_GENERATED_DIR).parent_path() / "pickup-shots";
  std::filesystem::create_directories(dir);
  for (const ShotCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessScene scene("scenes/pickup_course.json");
    scene.world().system<UiSystem>().setScreenSize(c.screen);
    scene.run(20);
    RectTransform& wheel = scene.component<RectTransform>("DrivingKit/Wheel");
    RectTransform& accel = scene.component<RectTransform>("DrivingKit/Accel");
    RectTransform& brake = scene.component<RectTransform>("DrivingKit/Brake");
    const Vec2 centre = wheel.screenCenter();
    const float across = wheel.screenCorners()[2].x - wheel.screenCorners()[0].x;
    EXPECT_GE(across, c.minWheel);
    EXPECT_LT(centre.x, c.screen.x / 4.f) << "bottom left";
    EXPECT_LT(centre.y, c.screen.y / 3.f);
    for (RectTransform* pedal : {&accel, &brake}) {
      EXPECT_GE(pedal->screenCorners()[2].x - pedal->screenCorners()[0].x, c.minPedalWidth);
      EXPECT_GT(pedal->screenCenter().x, c.screen.x * 0.75f) << "bottom right";
      EXPECT_LT(pedal->screenCenter().y, c.screen.y / 3.f);
    }

    const Vec2 gas = accel.screenCenter();
    scene.pointer(2, gas.x, gas.y, true);
    const float radius = across * 0.44f;
    scene.pointer(1, centre.x, centre.y + radius, true);
    for (int degrees = 5; degrees <= 100; degrees += 5) {
      const float r = static_cast<float>(degrees) * 3.14159265f / 180.f;
      scene.pointer(1, centre.x + std::sin(r) * radius, centre.y + std::cos(r) * radius, true);
      scene.run(1);
    }
    scene.run(20);
    EXPECT_NEAR(scene.component<SteeringWheel>("Pickup").GetAngle(), 100.f, 0.5f);
    std::string error;
    EXPECT_TRUE(renderScreenshot(scene.world(), static_cast<int>(c.screen.x), static_cast<int>(c.screen.y),
                                 (dir / (std::string(c.name) + ".png")).string(), &error))
        << error;

    // The other foot: off the gas and onto the brake, the wheel let go.
    scene.pointer(1, centre.x + radius, centre.y, false);
    scene.pointer(2, gas.x, gas.y, false);
    const Vec2 stop = brake.screenCenter();
    scene.pointer(2, stop.x, stop.y, true);
    scene.run(20);
    EXPECT_TRUE(scene.component<Button>("DrivingKit/Brake").held());
    EXPECT_FALSE(scene.component<Button>("DrivingKit/Accel").held());
    EXPECT_EQ(scene.component<NewCarController>("Pickup").BrakeInput(), 1.f);
    EXPECT_TRUE(renderScreenshot(scene.world(), static_cast<int>(c.screen.x), static_cast<int>(c.screen.y),
                                 (dir / (std::string(c.name) + "_brake.png")).string(), &error))
        << error;
  }
}

}  // namespace
}  // namespace ly
