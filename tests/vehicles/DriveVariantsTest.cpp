/*
 * Covers where the drive controllers part from each other and what they do when blocked, switched
 * off or left without key bindings. Two helpers build a rig, press a key and return one number,
 * which turns the key and horn tests into short lists. The other tests keep one rig and follow its
 * wheels through each change. A brake torque of the largest float marks the parking brake.
 */
#include <gtest/gtest.h>

#include <limits>

#include "host/core/Log.h"
#include "vehicles/CarControllerCrane.h"
#include "vehicles/CarControllerEX.h"
#include "vehicles/CarControllerTruck.h"
#include "VehicleRig.h"

namespace ly {
namespace {

// Rear brake torque after one physics step at zero throttle with `key` held.
template <class Car>
float rearBrakeWithKeyHeld(KeyCode key) {
  VehicleRig<Car> rig;
  rig.setThrottle(0.f);
  rig.key(key, true);
  rig.frame();
  return rig.back[0]->brakeTorque;
}

// 50 is the hand brake, and 980 is the coasting brake that zero throttle gives when the key means
// nothing to the controller. Trying both keys on each type shows that one works and the other is
// ignored.
TEST(DriveVariantsTest, HandBrakeKeyIsTheBoundOneOrTheLoadersLeftShift) {
  EXPECT_EQ(rearBrakeWithKeyHeld<CarControllerTruck>(KeyCode::Space), 50.f);
  EXPECT_EQ(rearBrakeWithKeyHeld<CarControllerTruck>(KeyCode::LeftShift), 980.f);
  EXPECT_EQ(rearBrakeWithKeyHeld<CarControllerCrane>(KeyCode::Space), 50.f);
  EXPECT_EQ(rearBrakeWithKeyHeld<CarControllerCrane>(KeyCode::LeftShift), 980.f);
  EXPECT_EQ(rearBrakeWithKeyHeld<CarControllerEX>(KeyCode::LeftShift), 50.f);
  EXPECT_EQ(rearBrakeWithKeyHeld<CarControllerEX>(KeyCode::Space), 980.f);
}

template <class Car>
int hornsAfterPress(bool allowed) {
  VehicleRig<Car> rig;
  rig.car->keyHorn_Bool = allowed;
  // A frame with H up comes first, so set-up is over and the key going down counts as a new press.
  rig.frame();
  rig.key(KeyCode::H, true);
  rig.frame();
  rig.frame();  // held, not pressed again
  return rig.soundSus->oneShotsPlaying();
}

TEST(DriveVariantsTest, HornSoundsOncePerPressWhileAllowed) {
  EXPECT_EQ(hornsAfterPress<CarControllerTruck>(true), 1);
  EXPECT_EQ(hornsAfterPress<CarControllerTruck>(false), 0);
  EXPECT_EQ(hornsAfterPress<CarControllerCrane>(true), 1);
  EXPECT_EQ(hornsAfterPress<CarControllerCrane>(false), 0);
}

TEST(DriveVariantsTest, BlockedCraneTruckIgnoresTheAxesStandsOnItsParkingBrakeAndKeepsItsEngineSound) {
  VehicleRig<CarControllerCrane> rig;
  rig.setThrottle(1.f);
  rig.setSteering(1.f);
  rig.frame();
  EXPECT_EQ(rig.back[0]->motorTorque, 25.f);

  // The flag reads the other way round from its name: false blocks the controller, true lets it
  // drive.
  rig.car->blockCarController = false;
  // Every input now differs from the driving frame. A controller still listening would steer to
  // -30 and brake with 50; the checks below want the steering left at 30 and the parking brake on.
  rig.setThrottle(0.f);
  rig.setSteering(-1.f);
  rig.key(KeyCode::Space, true);
  // Taken after the driving frame, to show that the models stand still while blocked and the
  // engine pitch goes on rising.
  const Quat model = rig.models[0]->localRotation();
  const float spin = rig.car->wheels[0].rotation;
  const float pitch = rig.engine->pitch;
  rig.frames(10);
  // Held for crane work: every wheel locked, no motor left driving it.
  for (PhysicsWheel* w : rig.back) {
    EXPECT_EQ(w->motorTorque, 0.f);
    EXPECT_EQ(w->brakeTorque, std::numeric_limits<float>::max());
  }
  for (PhysicsWheel* w : rig.front) {
    EXPECT_EQ(w->steerAngle, 30.f);
    EXPECT_EQ(w->brakeTorque, std::numeric_limits<float>::max());
  }
  EXPECT_EQ(rig.models[0]->localRotation(), model);
  EXPECT_EQ(rig.car->wheels[0].rotation, spin);
  // The last throttle it took still holds the engine toward its working pitch.
  EXPECT_GT(rig.engine->pitch, pitch);

  rig.key(KeyCode::Space, false);
  rig.car->blockCarController = true;
  // The first frame sees the hand brake let go, which frees the wheels at zero throttle; the
  // second puts the coasting brake back.
  rig.frames(2);  // past the frame of the hand brake's release
  for (PhysicsWheel* w : rig.front) EXPECT_EQ(w->brakeTorque, 0.f) << "the parking brake is off again";
  for (PhysicsWheel* w : rig.back) EXPECT_EQ(w->brakeTorque, 980.f) << "and the coasting brake holds";
}

TEST(DriveVariantsTest, AVehicleWhoseControllerIsOffStandsOnItsParkingBrake) {
  VehicleRig<CarControllerTruck> rig;
  rig.setThrottle(1.f);
  rig.frame();
  EXPECT_EQ(rig.back[0]->motorTorque, 25.f);
  // No frame runs before the checks, so the parking brake has to go on at the moment of switching
  // off, not at the next step.
  rig.car->setEnabled(false);
  for (auto* axle : {&rig.front, &rig.back})
    for (PhysicsWheel* w : *axle) {
      EXPECT_EQ(w->motorTorque, 0.f);
      EXPECT_EQ(w->brakeTorque, std::numeric_limits<float>::max());
    }
  rig.car->setEnabled(true);
  // The throttle is still at 1, so one frame is enough to take the parking brake off and bring
  // back the full 25.
  rig.frame();
  for (PhysicsWheel* w : rig.front) EXPECT_EQ(w->brakeTorque, 0.f);
  for (PhysicsWheel* w : rig.back) EXPECT_EQ(w->motorTorque, 25.f);
}

TEST(DriveVariantsTest, MissingBindingsRecordEndsTheStepAfterDrivingWasSet) {
  VehicleRig<CarControllerTruck> rig;
  // Empties the reference to the key bindings. Steering and motor torque must still arrive, which
  // shows they are set before the bindings are needed; the step then ends in an error naming the
  // controller.
  rig.car->keyControllerScript = {};
  rig.setThrottle(0.5f);
  rig.setSteering(1.f);
  // Has to exist before the frame that logs the error.
  LogCapture log;
  rig.frame();
  EXPECT_EQ(rig.front[0]->steerAngle, 30.f);
  EXPECT_EQ(rig.back[0]->motorTorque, 12.5f);
  EXPECT_FALSE(log.errors().empty());
  EXPECT_TRUE(log.contains("CarControllerTruck"));
}

}  // namespace
}  // namespace ly
