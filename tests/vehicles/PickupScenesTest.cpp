#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/Game.h"
#include "host/core/Log.h"
#include "host/store/SaveStore.h"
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

// The driving level as a keyboard player drives it: W to the speed of a careful run, S to slow for
// the bend, A / D to turn the wheel as far as the nose points off the road ahead.
TEST(PickupScenesTest, TheCourseDrivenWithKeysEndsOnTheSuccessPanelAndIsRecorded) {
  LogCapture log;
  HeadlessScene scene("Pickup Course");
  scene.run(30);
  EXPECT_EQ(scene.watch("LevelHud/levelbasarili.active"), false);
  EXPECT_EQ(scene.watch("LevelHud/CargoCount#Text.text"), "") << "no cargo to count on a driving level";
  Transform& car = scene.object("Pickup").transform();
  RigidBody& body = scene.component<RigidBody>("Pickup");
  auto wheelOf = [&]() -> SteeringWheel& { return scene.component<SteeringWheel>("Pickup"); };
  // The aim point runs 12 m ahead along the middle of the lane the pickup is in, so it steers
  // back to the middle rather than zigzagging.
  auto aim = [](Vec3 p) { return p.z < 44.f ? Vec3(0.f, 0.f, p.z + 12.f) : Vec3(std::max(p.x, 0.f) + 12.f, 0.f, 56.f); };
  std::string steering, throttle;
  auto holdOnly = [&](std::string& held, const std::string& wanted) {
    if (held == wanted) return;
    if (!held.empty()) scene.key(held, false);
    if (!wanted.empty()) scene.key(wanted, true);
    held = wanted;
  };
  bool stayedOnCourse = true;
  const bool finished = scene.runUntil(
      [&] {
        const Vec3 p = car.position();
        stayedOnCourse = stayedOnCourse && onCourse(p);
        const Vec3 f = car.forward();
        const Vec3 to = aim(p) - p;
        const float off = std::remainder((std::atan2(to.x, to.z) - std::atan2(f.x, f.z)) * 180.f / kPi, 360.f);
        // The wheel is held near a turn in step with how far off the nose is; let go, it springs back.
        const float wheel = wheelOf().GetAngle(), wantedWheel = std::clamp(off * 3.f, -200.f, 200.f);
        holdOnly(steering, wheel < wantedWheel - 8.f ? "D" : wheel > wantedWheel + 8.f ? "A" : "");
        const float speed = glm::length(body.velocity());
        const float wanted = p.z > 34.f && p.x < 10.f ? 6.f : 11.f;
        holdOnly(throttle, speed < wanted - 0.5f ? "W" : speed > wanted + 1.5f ? "S" : "");
        return scene.watch("LevelHud/levelbasarili.active") == true;
      },
      60 * 60);
  holdOnly(steering, "");
  holdOnly(throttle, "");
  ASSERT_TRUE(finished) << "the pickup reached the finish, at " << car.position().x << ", " << car.position().z;
  EXPECT_TRUE(stayedOnCourse) << "the pickup kept between the walls";
  EXPECT_GT(car.position().x, 46.f) << "the panel shows at the finish, not before";
  EXPECT_EQ(scene.watch("LevelEnd#win.starsCount"), 3) << "well within the par time";
  for (const char* star : {"Star1", "Star2", "Star3"})
    EXPECT_EQ(scene.watch(std::string("LevelHud/levelbasarili/Box/") + star + "#Text.color"), Json::array({255, 196, 40, 255}));

  scene.press("LevelHud/levelbasarili/Box/Next");
  scene.release("LevelHud/levelbasarili/Box/Next");
  scene.run(2);
  EXPECT_EQ(scene.world().activeSceneName(), "Level Select");
  EXPECT_TRUE(log.errors().empty());
  Game again(GameOptions{scene.dataDir().string(), 1});
  LevelProgress& progress = levelProgress(again.world());
  EXPECT_TRUE(progress.completed("Pickup Course"));
  for (const char* star : {"star_1", "star_2", "star_3"}) EXPECT_TRUE(progress.flag("Pickup Course", star)) << star;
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
