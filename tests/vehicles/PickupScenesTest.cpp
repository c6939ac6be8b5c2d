#include <gtest/gtest.h>

#include <cmath>

#include "host/core/Log.h"
#include "support/HeadlessScene.h"
#include "vehicles/NewCarController.h"
#include "vehicles/SteeringWheel.h"

namespace ly {
namespace {

constexpr const char* kCourse = "scenes/pickup_course.json";
constexpr float kPi = 3.14159265f;

// The course scene with fingers on the driving kit, in screen pixels of the headless 1280 x 720.
struct Driver {
  HeadlessScene scene{kCourse};
  Vec2 wheelCentre, accel, brake;
  static constexpr int kWheelFinger = 1;
  static constexpr int kPedalFinger = 2;

  Driver() {
    wheelCentre = scene.component<RectTransform>("DrivingKit/Wheel").screenCenter();
    accel = scene.component<RectTransform>("DrivingKit/Accel").screenCenter();
    brake = scene.component<RectTransform>("DrivingKit/Brake").screenCenter();
  }
  Transform& car() { return scene.object("Pickup").transform(); }
  float speed() { return glm::length(scene.component<RigidBody>("Pickup").velocity()); }
  // Heading, degrees clockwise from +Z seen from above, in (-180, 180].
  float heading() {
    const Vec3 f = car().forward();
    return std::atan2(f.x, f.z) * 180.f / kPi;
  }
  Vec2 onRim(float degrees) {
    const float r = degrees * kPi / 180.f;
    return wheelCentre + Vec2(std::sin(r), std::cos(r)) * 110.f;
  }
  // The steering finger circles the rim from one angle to another, 5 degrees a frame.
  void turnWheel(float from, float to) {
    const int steps = static_cast<int>(std::ceil(std::fabs(to - from) / 5.f));
    for (int i = 1; i <= steps; ++i) {
      const Vec2 p = onRim(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps));
      scene.pointer(kWheelFinger, p.x, p.y, true);
      scene.run(1);
    }
  }
  void pedal(Vec2 at, bool down) { scene.pointer(kPedalFinger, at.x, at.y, down); }
};

// Inside the walls: the first lane runs up +Z, the bend turns right into the second along +X.
bool onCourse(Vec3 p) {
  const bool firstLane = p.x > -5.6f && p.x < 5.6f && p.z > -5.f && p.z < 61.4f;
  const bool secondLane = p.z > 50.6f && p.z < 61.4f && p.x > -5.6f && p.x < 59.f;
  return firstLane || secondLane;
}

TEST(PickupScenesTest, TwoFingersOneOnTheWheelOneOnTheGasDriveRoundTheBend) {
  Driver d;
  LogCapture log;
  d.scene.run(30);  // the pickup settles on its springs
  const Vec3 start = d.car().position();
  EXPECT_NEAR(d.speed(), 0.f, 0.05f) << "parked, it stays put";

  d.pedal(d.accel, true);
  ASSERT_TRUE(d.scene.runUntil([&] { return d.car().position().z > 14.f; }, 600));
  EXPECT_TRUE(log.contains("GasDown"));
  EXPECT_NEAR(d.car().position().x, start.x, 0.3f) << "straight with the wheel untouched";
  d.pedal(d.accel, false);
  d.pedal(d.brake, true);
  ASSERT_TRUE(d.scene.runUntil([&] { return d.speed() < 5.f; }, 600));
  d.pedal(d.brake, false);
  ASSERT_TRUE(d.scene.runUntil([&] { return d.car().position().z > 47.5f; }, 900));
  ASSERT_TRUE(onCourse(d.car().position()));

  // Into the bend: the wheel turned right while the gas is held.
  d.pedal(d.accel, true);
  d.scene.pointer(Driver::kWheelFinger, d.onRim(0.f).x, d.onRim(0.f).y, true);
  d.scene.run(1);
  d.turnWheel(0.f, 160.f);
  EXPECT_NEAR(d.scene.component<SteeringWheel>("Pickup").GetClampedValue(), 0.8f, 0.01f);
  EXPECT_GT(d.scene.component<NewCarController>("Pickup").CurrentSteerAngle(), 25.f);
  bool stayedOnCourse = true;
  ASSERT_TRUE(d.scene.runUntil(
      [&] {
        stayedOnCourse = stayedOnCourse && onCourse(d.car().position());
        return d.heading() > 75.f;
      },
      600));
  // Straight again: the finger winds the wheel back and lifts.
  d.turnWheel(160.f, 0.f);
  d.scene.pointer(Driver::kWheelFinger, d.onRim(0.f).x, d.onRim(0.f).y, false);
  ASSERT_TRUE(d.scene.runUntil(
      [&] {
        stayedOnCourse = stayedOnCourse && onCourse(d.car().position());
        return d.car().position().x > 40.f;
      },
      900));
  d.pedal(d.accel, false);
  EXPECT_TRUE(stayedOnCourse) << "the pickup kept between the walls";
  EXPECT_NEAR(d.heading(), 90.f, 12.f) << "heading down the second lane";
  EXPECT_GT(d.car().position().z, 50.6f);
  EXPECT_TRUE(log.errors().empty());
}

TEST(PickupScenesTest, InFreeModeTheKitComesOnItsKeyAndItsPedalsDriveThePickupAlone) {
  HeadlessScene scene("serbest");
  LogCapture log;
  scene.run(30);
  EXPECT_EQ(scene.watch("PickupKit.active"), false) << "the yard starts without the kit over it";
  scene.key("B", true);
  scene.run(1);
  scene.key("B", false);
  scene.run(1);
  ASSERT_EQ(scene.watch("PickupKit.active"), true);

  // The truck's engine runs, so it answers the keys' axes; the pickup's pedals are not keys.
  scene.press("YardUi/Electrics/TruckEngine");
  scene.run(1);
  scene.release("YardUi/Electrics/TruckEngine");
  scene.run(60);
  ASSERT_EQ(scene.watch("Truck#CarControllerTruck.keyHorn_Bool"), true);
  const Vec3 pickupStart = scene.object("Pickup").transform().position();
  const Vec3 truckStart = scene.object("Truck").transform().position();
  const Vec2 accel = scene.component<RectTransform>("PickupKit/Accel").screenCenter();
  scene.pointer(1, accel.x, accel.y, true);
  scene.run(120);
  scene.pointer(1, accel.x, accel.y, false);
  scene.run(1);
  EXPECT_GT(scene.object("Pickup").transform().position().z - pickupStart.z, 4.f) << "two seconds on the gas";
  EXPECT_LT(glm::length(scene.object("Truck").transform().position() - truckStart), 0.05f) << "the truck stays on its brake";
  EXPECT_TRUE(log.errors().empty());
}

}  // namespace
}  // namespace ly
