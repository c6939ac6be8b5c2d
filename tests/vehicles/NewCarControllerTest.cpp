/*
 * Drives a rigged car through NewCarController::Move and checks what the call leaves on the
 * wheels, the body and the controller's own readings. Fields are set before start, and Move then
 * takes steering, throttle, brake and hand brake in that order. Some figures depend on the order
 * of work inside Move, such as the speed cap coming before the gear change, so reordering it
 * changes the numbers here. Many rigs are built with onGround false, and those that need grip or a
 * slope stand on the ground.
 */
#include <gtest/gtest.h>

#include <limits>

#include "host/core/Log.h"
#include "host/physics/PhysicsWorld.h"
#include "CarRig.h"

namespace ly {
namespace {

constexpr float kLargest = std::numeric_limits<float>::max();

// Both cars are alive at once, so the later one has to take Instance over from the first. The
// starting torque is 2000 less its traction-control share: 2000 - 0.25 * 2000 = 1500.
TEST(NewCarControllerTest, AtCreationItBecomesTheInstanceAndSetsTheBody) {
  CarRig first;
  first.car->m_TractionControl = 0.25f;
  first.start(1);
  EXPECT_EQ(NewCarController::Instance.get(), first.car);
  EXPECT_EQ(first.body->centerOfMass.value(), Vec3(0.f, -0.3f, 0.1f));
  EXPECT_FLOAT_EQ(first.car->currentTorque(), 1500.f) << "traction control starts the torque lower";

  CarRig second;
  second.start(1);
  EXPECT_EQ(NewCarController::Instance.get(), second.car) << "the last car created";
}

// Four-wheel drive divides by four however many wheels there are. The first Move adds 10 for each
// of four sampled wheels, giving 40, and the second hands out 40 / 4 = 10. Had the torque been
// raised before it was shared out, the second Move would give 80 / 4 = 20.
TEST(NewCarControllerTest, SixWheelsOnFourWheelDriveEachTakeAQuarterAndOnlyFourAreSampled) {
  CarRig rig({.wheels = 6, .onGround = false});
  rig.car->m_TractionControl = 1.f;  // starts at no torque; every unslipping sampled wheel adds 10
  rig.start(1);
  rig.car->Move(0.f, 1.f, 0.f, 0.f);
  EXPECT_FLOAT_EQ(rig.car->currentTorque(), 40.f) << "wheels 0 to 3 are sampled, not 4 and 5";
  rig.car->Move(0.f, 1.f, 0.f, 0.f);
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(rig.wheels[i]->motorTorque, 10.f) << "wheel " << i;
}

TEST(NewCarControllerTest, DriveTypesShareTheTorqueAmongTheirWheels) {
  struct DriveCase {
    const char* label;
    CarDriveType type;
    // Torque per wheel at half throttle, from a total of 0.5 * 2000 = 1000; wheels 0 and 1 are the
    // front pair.
    float motor[4];
  };
  const DriveCase cases[] = {
      {"four-wheel drive: a quarter each", CarDriveType::FourWheelDrive, {250.f, 250.f, 250.f, 250.f}},
      {"front-wheel drive: half to each front wheel", CarDriveType::FrontWheelDrive, {500.f, 500.f, 0.f, 0.f}},
      {"rear-wheel drive: half to each rear wheel", CarDriveType::RearWheelDrive, {0.f, 0.f, 500.f, 500.f}},
  };
  for (const DriveCase& c : cases) {
    SCOPED_TRACE(c.label);
    CarRig rig({.onGround = false});
    rig.car->m_CarDriveType = c.type;
    rig.start(1);
    rig.car->Move(0.f, 0.5f, 0.f, 0.f);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(rig.wheels[i]->motorTorque, c.motor[i]) << "wheel " << i;
    EXPECT_FLOAT_EQ(rig.car->AccelInput(), 0.5f);
  }
}

TEST(NewCarControllerTest, TheOnScreenWheelSteersOneAxleAndTheRearAxleTakesTheHandBrake) {
  struct SteerCase {
    const char* label;
    // True steers wheels 0 and 1, false wheels 2 and 3; the hand brake acts on 2 and 3 either way.
    bool front;
    float handbrake;
    float steer[4];
    float brake[4];
  };
  const float half = 0.5f * kLargest;
  const SteerCase cases[] = {
      {"front axle steers", true, 0.f, {15.f, 15.f, 0.f, 0.f}, {0.f, 0.f, 0.f, 0.f}},
      {"rear axle steers and holds the hand brake", false, 1.f, {0.f, 0.f, 15.f, 15.f}, {0.f, 0.f, kLargest, kLargest}},
      {"half a hand brake is half the largest torque", true, 0.5f, {15.f, 15.f, 0.f, 0.f}, {0.f, 0.f, half, half}},
  };
  for (const SteerCase& c : cases) {
    SCOPED_TRACE(c.label);
    CarRig rig({.onGround = false});
    rig.car->FrontSteerWheels = c.front;
    rig.start(1);
    rig.world.input().setAxisOverride("Horizontal", 1.f);
    rig.frames(10, 1.f / 20.f);  // half a second at 200 degrees a second: 100 of the wheel's 200
    ASSERT_NEAR(rig.steering->GetClampedValue(), 0.5f, 1e-4f);
    rig.car->Move(-1.f, 0.f, 0.f, c.handbrake);  // the steering argument steers nothing
    EXPECT_NEAR(rig.car->CurrentSteerAngle(), 15.f, 1e-3f);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(rig.wheels[i]->steerAngle, c.steer[i], 1e-3f) << "wheel " << i;
      EXPECT_FLOAT_EQ(rig.wheels[i]->brakeTorque, c.brake[i]) << "wheel " << i;
    }
  }
}

TEST(NewCarControllerTest, TheBrakeInputBrakesRollingForwardAndReversesOtherwise) {
  struct BrakeCase {
    const char* label;
    float forwardSpeed;  // m/s along the car
    float footbrake;
    float brake, motor;
  };
  // Braking gives way to reversing at 5 mph of forward motion: 3 m/s * 2.237 = 6.7 mph brakes, 2
  // m/s reverses. Direction counts too, since -10 m/s is over 22 mph and still reverses. A
  // positive brake input is clamped to 0 and acts like none.
  const BrakeCase cases[] = {
      {"rolling forward at 6.7 mph: it brakes", 3.f, -1.f, 5000.f, 0.f},
      {"half the pedal, half the brake", 3.f, -0.5f, 2500.f, 0.f},
      {"no brake input rolling forward: the brake comes off", 3.f, 0.f, 0.f, 0.f},
      {"at 4.5 mph: it reverses", 2.f, -1.f, 0.f, -300.f},
      {"standing: it reverses", 0.f, -1.f, 0.f, -300.f},
      {"rolling backward fast: it reverses", -10.f, -1.f, 0.f, -300.f},
      {"a positive brake input brakes nothing", 3.f, 1.f, 0.f, 0.f},
  };
  for (const BrakeCase& c : cases) {
    SCOPED_TRACE(c.label);
    CarRig rig({.onGround = false});
    rig.start(1);
    // A mark that no row expects, so a wheel left unwritten is caught; in the reversing rows it
    // also shows the brake being let off.
    for (PhysicsWheel* w : rig.wheels) w->brakeTorque = 77.f;
    rig.roll(c.forwardSpeed);
    rig.car->Move(0.f, 0.f, c.footbrake, 0.f);
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(rig.wheels[i]->brakeTorque, c.brake) << i;
      EXPECT_FLOAT_EQ(rig.wheels[i]->motorTorque, c.motor) << i;
    }
    EXPECT_FLOAT_EQ(rig.car->BrakeInput(), c.footbrake < 0.f ? -c.footbrake : 0.f);
  }
}

TEST(NewCarControllerTest, WithoutBrakeInputAtACrawlTheWheelsKeepTheLastBrakeTorqueWritten) {
  CarRig rig({.onGround = false});
  rig.start(1);
  rig.roll(10.f);
  rig.car->Move(0.f, 0.f, -0.5f, 0.f);
  ASSERT_FLOAT_EQ(rig.wheels[0]->brakeTorque, 2500.f);
  struct KeepCase {
    const char* label;
    float forwardSpeed;
    float accel;
  };
  // The rows share one car and nothing resets the brake between them, so each must leave 2500 for
  // the next. At -8 m/s the car does nearly 18 mph, but backward, so the brake does not come off.
  for (const KeepCase& c : {KeepCase{"below 5 mph, throttle on", 1.f, 1.f}, KeepCase{"rolling backward", -8.f, 0.f},
                            KeepCase{"standing", 0.f, 0.f}}) {
    rig.roll(c.forwardSpeed);
    rig.car->Move(0.f, c.accel, 0.f, 0.f);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(rig.wheels[i]->brakeTorque, 2500.f) << c.label << ", wheel " << i;
  }
}

// Nobody driving, the car stands on its parking brake even on a 10 % slope (gravity tilted along
// the car); a Move lets the brake off, so a driven car with no throttle rolls, as the pedals expect.
TEST(NewCarControllerTest, ACarNobodyDrivesHoldsOnASlopeAndAMoveLetsTheParkingBrakeOff) {
  struct ParkCase {
    const char* label;
    bool disabledAfterDriving;
    bool drivenWithNoInput;
    bool holds;
  };
  const ParkCase cases[] = {
      {"never driven", false, false, true},
      {"driven, then its controller disabled", true, false, true},
      {"driven every step with no throttle or brake", false, true, false},
  };
  for (const ParkCase& c : cases) {
    SCOPED_TRACE(c.label);
    CarRig rig;
    // Tilting gravity makes the slope and keeps its strength at 9.81, with about 0.98 of it along
    // the car. Rolling freely from rest, five seconds would cover some 12 m, far past the one
    // metre asked for.
    rig.world.system<PhysicsWorld>().setGravity(glm::normalize(Vec3(0.f, -1.f, 0.1f)) * 9.81f);
    rig.start(30);
    // These Moves let the parking brake off first, so holding afterwards shows that disabling the
    // controller puts it back on.
    if (c.disabledAfterDriving) {
      for (int i = 0; i < 10; ++i) {
        rig.car->Move(0.f, 0.f, 0.f, 0.f);
        rig.frame();
      }
      rig.car->setEnabled(false);
    }
    rig.frames(100);  // settled on its springs, or already rolling
    const Vec3 settled = rig.root->transform().position();
    for (int i = 0; i < 250; ++i) {
      if (c.drivenWithNoInput) rig.car->Move(0.f, 0.f, 0.f, 0.f);
      rig.frame();
    }
    const float moved = glm::distance(rig.root->transform().position(), settled);
    if (c.holds)
      EXPECT_LT(moved, 0.01f) << "five seconds on the slope";
    else
      EXPECT_GT(moved, 1.f) << "five seconds on the slope";
  }
}

TEST(NewCarControllerTest, TheSpeedIsCappedInItsUnit) {
  struct CapCase {
    const char* label;
    SpeedType unit;
    float topSpeed;
    float speed;  // m/s before the call
    float capped;
  };
  const CapCase cases[] = {
      {"200 km/h", SpeedType::KPH, 200.f, 100.f, 55.556f},
      {"200 mph", SpeedType::MPH, 200.f, 100.f, 89.408f},
      {"under the cap", SpeedType::KPH, 200.f, 50.f, 50.f},
      {"backwards too", SpeedType::MPH, 20.f, -30.f, 8.941f},
  };
  for (const CapCase& c : cases) {
    SCOPED_TRACE(c.label);
    CarRig rig({.onGround = false});
    rig.car->m_SpeedType = c.unit;
    rig.car->m_Topspeed = c.topSpeed;
    rig.start(1);
    // The direction has length 1 and points aslant, so the cap must work on the whole velocity. At
    // 100 m/s it is (60, 0, 80); capped to 200 / 3.6 = 55.556 it becomes about (33.3, 0, 44.4).
    rig.body->setVelocity(Vec3(0.6f, 0.f, 0.8f) * c.speed);
    rig.car->Move(0.f, 0.f, 0.f, 0.f);
    const Vec3 v = rig.body->velocity();
    EXPECT_NEAR(glm::length(v), c.capped, 1e-2f);
    EXPECT_NEAR(v.x / v.z, 0.75f, 1e-4f) << "the direction is kept";
  }
}

// Five gears split 200 mph into bands of 40. The gear is chosen after the cap: 80 m/s is 179 mph,
// enough for fifth, but cut to 55.6 m/s it is 124 mph, which passes the 120 mph step to fourth and
// not the 160 mph step to fifth.
TEST(NewCarControllerTest, GearsChangeOneAtATimeOnTheSpeedInMilesPerHour) {
  struct GearCase {
    const char* label;
    float speed;  // m/s
    int gear;
  };
  // In km/h the cap is 55.6 m/s, but the gears still count 124 mph against 200.
  CarRig kph({.onGround = false});
  kph.car->m_SpeedType = SpeedType::KPH;
  kph.start(1);
  for (const GearCase& c : {GearCase{"15 m/s is 34 mph, under a fifth of 200 (in km/h it would be over)", 15.f, 0},
                            GearCase{"20 m/s is 45 mph, past a fifth: second", 20.f, 1},
                            GearCase{"capped at 55.6 m/s: third", 80.f, 2}, GearCase{"then fourth", 80.f, 3},
                            GearCase{"never fifth under the km/h cap", 80.f, 3}, GearCase{"slowing: down one per call", 5.f, 2}}) {
    kph.roll(c.speed);
    kph.car->Move(0.f, 0.f, 0.f, 0.f);
    EXPECT_EQ(kph.car->gear(), c.gear) << c.label;
  }
  CarRig mph({.onGround = false});
  mph.start(1);
  for (const GearCase& c : {GearCase{"80 m/s in mph: up one per call", 80.f, 1}, GearCase{"again", 80.f, 2},
                            GearCase{"again", 80.f, 3}, GearCase{"to the fifth", 80.f, 4},
                            GearCase{"and no further", 80.f, 4}}) {
    mph.roll(c.speed);
    mph.car->Move(0.f, 0.f, 0.f, 0.f);
    EXPECT_EQ(mph.car->gear(), c.gear) << c.label;
  }
}

TEST(NewCarControllerTest, RevsRiseThroughTheGearsBand) {
  CarRig rig({.onGround = false});
  rig.start(1);
  rig.car->Move(0.f, 0.f, 0.f, 0.f);
  EXPECT_FLOAT_EQ(rig.car->Revs(), 0.f) << "standing in first gear";
  // Half the top speed, held: third gear, half way through its band.
  for (int i = 0; i < 200; ++i) {
    // 100 mph lies midway in third gear's band of 80 to 120 mph. The speed is set again before
    // each call so that it stays there.
    rig.roll(100.f / 2.2369363f);
    rig.car->Move(0.f, 0.f, 0.f, 0.f);
  }
  EXPECT_EQ(rig.car->gear(), 2);
  EXPECT_NEAR(rig.car->Revs(), 0.82f, 1e-3f);
}

TEST(NewCarControllerTest, TheSteerHelperTurnsTheVelocityWithTheBodyUnlessAFrontOrRearWheelIsOff) {
  struct HelperCase {
    const char* label;
    CarRigOptions rig;
    float turned;  // degrees the velocity turns when the body turns 6 degrees
  };
  const HelperCase cases[] = {
      {"all wheels down: half the body's turn", {}, 3.f},
      {"wheel 0 in the air", {.raisedWheel = 0}, 0.f},
      {"wheel 3 in the air", {.raisedWheel = 3}, 0.f},
      {"a middle wheel in the air is not looked at", {.wheels = 6, .raisedWheel = 4}, 3.f},
  };
  for (const HelperCase& c : cases) {
    SCOPED_TRACE(c.label);
    CarRig rig(c.rig);
    rig.car->m_SteerHelper = 0.5f;
    rig.start();
    // Without this call the helper would have no earlier yaw to compare with. The next one finds
    // the body 6 degrees further round and turns the velocity by 0.5 * 6 = 3; no frame runs
    // between them to disturb it.
    rig.car->Move(0.f, 0.f, 0.f, 0.f);  // the helper takes the body's yaw
    rig.root->transform().rotate(kUp, 6.f, Space::World);
    rig.body->setVelocity({0.f, 0.f, 4.f});
    rig.car->Move(0.f, 0.f, 0.f, 0.f);
    const Vec3 v = rig.body->velocity();
    EXPECT_NEAR(glm::degrees(std::atan2(v.x, v.z)), c.turned, 1e-2f);
  }
}

TEST(NewCarControllerTest, DownforcePressesTheCarDownWithSpeedAndModelsFollowTheirWheels) {
  CarRig rig({.onGround = false});
  rig.start(1);
  rig.roll(10.f);
  rig.car->Move(0.f, 0.f, 0.f, 0.f);
  // The push shows in the velocity only after a step. Gravity would add 9.81 * 0.02 = 0.196 m/s,
  // so the expected figure relies on this rig having none.
  rig.frame();
  // 100 N per m/s at 10 m/s on 1200 kg for one 0.02 s step.
  EXPECT_NEAR(rig.body->velocity().y, -1000.f / 1200.f * 0.02f, 1e-4f);

  rig.car->Move(0.f, 0.f, 0.f, 0.f);
  for (int i = 0; i < 4; ++i) {
    Vec3 position;
    Quat rotation;
    rig.wheels[i]->getWorldPose(position, rotation);
    EXPECT_NEAR(glm::length(rig.models[i]->position() - position), 0.f, 1e-4f) << "wheel " << i;
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::fabs(glm::dot(rig.models[i]->rotation(), rotation)), 1.f, 1e-5f) << "wheel " << i;
  }
}

TEST(NewCarControllerTest, ACarMissingAPieceStopsEachMoveThereAndSaysSoOnce) {
  struct MissingCase {
    const char* label;
    bool removeSteering;
    int colWheels;
    // Shows how far a call got: without a steering wheel the throttle is already stored when it
    // stops, while the short arrays stop it earlier and leave 0.
    float accelInput;  // what the stopped calls got as far as storing
  };
  const MissingCase cases[] = {
      {"no steering wheel on the car", true, 4, 1.f},
      {"wheel arrays shorter than colWheels", false, 6, 0.f},
  };
  for (const MissingCase& c : cases) {
    SCOPED_TRACE(c.label);
    CarRig rig({.onGround = false});
    rig.car->colWheels = c.colWheels;
    rig.start(1);
    if (c.removeSteering) {
      rig.world.destroy(*rig.steering);
      rig.frame();
    }
    // Capturing starts after the setup, so the single error comes from the fifty calls, which must
    // not repeat it.
    LogCapture log;
    for (int i = 0; i < 50; ++i) {
      rig.car->Move(0.f, 1.f, 0.f, 0.f);
      rig.frame();
    }
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_FLOAT_EQ(rig.car->AccelInput(), c.accelInput);
    EXPECT_FLOAT_EQ(rig.wheels[0]->motorTorque, 0.f) << "no torque reaches the wheels";
  }
}

}  // namespace
}  // namespace ly
