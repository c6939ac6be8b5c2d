/*
 * Checks how a speed becomes the needle's rotation about z, first through direct ShowSpeed calls
 * and then through a drive controller. ShowSpeed is static and turns the needle held in thisSpeed,
 * so a world tick must start a needle before the calls.
 */
#include <gtest/gtest.h>

#include "host/core/World.h"
#include "vehicles/CarControllerTruck.h"
#include "vehicles/UISpeedTractor.h"
#include "VehicleRig.h"

namespace ly {
namespace {

float needleAngle(const UISpeedTractor& needle) {
  // Euler angles can come back in the range 0 to 360, so 276.7 is read as -83.3.
  const float z = needle.transform().euler().z;
  return z > 180.f ? z - 360.f : z;
}

TEST(UISpeedTractorTest, NeedleSweepsFromRestToTopSpeed) {
  struct NeedleCase {
    const char* label;
    float speed;
    float angle;
  };
  const NeedleCase cases[] = {
      {"at rest", 0.f, 117.7f},
      {"half way", 14.5f, 17.2f},
      {"at 29 m/s", 29.f, -83.3f},
      {"beyond 29 m/s", 45.f, -83.3f},
      {"below zero", -3.f, 117.7f},
  };
  World world;
  auto& needle = world.createObject("Needle").addComponent<UISpeedTractor>();
  world.tick(0.f);
  ASSERT_EQ(UISpeedTractor::thisSpeed.get(), &needle);
  for (const NeedleCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The 201 degree sweep is linear and clamped at both ends: 14.5 of 29 gives 117.7 - 100.5 =
    // 17.2.
    UISpeedTractor::ShowSpeed(c.speed, 0.f, 29.f);
    EXPECT_NEAR(needleAngle(needle), c.angle, 1e-3f);
  }
}

TEST(UISpeedTractorTest, LastNeedleStartedTurnsAndAGoneOneIsIgnored) {
  World world;
  auto& first = world.createObject("First").addComponent<UISpeedTractor>();
  world.tick(0.f);
  auto& second = world.createObject("Second").addComponent<UISpeedTractor>();
  world.tick(0.f);
  UISpeedTractor::ShowSpeed(29.f, 0.f, 29.f);
  EXPECT_NEAR(needleAngle(second), -83.3f, 1e-3f);
  EXPECT_NEAR(needleAngle(first), 0.f, 1e-3f);

  world.destroy(second.gameObject());
  world.tick(0.f);
  UISpeedTractor::ShowSpeed(0.f, 0.f, 29.f);  // nothing to turn, and no error
  EXPECT_EQ(UISpeedTractor::thisSpeed.get(), nullptr);
}

TEST(UISpeedTractorTest, DriveControllersShowTheBodySpeed) {
  VehicleRig<CarControllerTruck> rig;
  rig.frame();
  // A physics step could change this velocity before the controller reads it.
  rig.body->setVelocity({0.f, 0.f, 14.5f});
  rig.frame(0.005f);  // a frame step without a physics step
  EXPECT_NEAR(needleAngle(*rig.needle), 17.2f, 0.5f);
}

}  // namespace
}  // namespace ly
