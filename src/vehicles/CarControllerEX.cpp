/*
 * Feeds the vertical and horizontal axes to the shared wheel helpers on each physics step,
 * steering the front wheels and driving and braking the rear ones, then moves the wheel models.
 * The throttle kept in starSCar is the link to the frame step, which bends the engine pitch with
 * it.
 */
#include "vehicles/CarControllerEX.h"

#include "host/core/Registry.h"
#include "host/core/World.h"
#include "vehicles/WheelDataField.h"
#include "vehicles/WheelDrive.h"

namespace ly {

void CarControllerEX::onCreate() { parkingBrake_.set(!enabled(), WColForward, WColBack); }

void CarControllerEX::onActiveChanged(bool active) { parkingBrake_.set(!active, WColForward, WColBack); }

void CarControllerEX::onFirstFrame() {
  audioSourceCar->pitch = startPitch;
  audioSourceCar->play();
  wheels = setUpWheels(*rg, *COM, wheelsF, WColForward, wheelsB, WColBack);
}

void CarControllerEX::onPhysicsStep() {
  const Input& input = world().input();
  CarMove(input.axis("Vertical"), input.axis("Horizontal"));
  UpdateWheels();
}

void CarControllerEX::CarMove(float throttle, float steering) {
  steerAndDrive(WColForward, WColBack, maxSteer, maxAccel, braking_on_the_go, throttle, steering);
  // Runs after steerAndDrive because both work on the rear wheels: a torque written here is the
  // one left standing for the step.
  applyHandBrake(world().input(), KeyCode::LeftShift, WColBack, maxBrake, maxAccel, throttle);
  starSCar = throttle;
}

void CarControllerEX::UpdateWheels() {
  placeWheelModels(wheels, transform(), wheelRadius, wheelOffset, world().time().fixedDelta);
}

void CarControllerEX::SoundCar() {
  bendEnginePitch(*audioSourceCar, starSCar, minPitch, maxPitch, world().time().delta);
}

void CarControllerEX::onFrame() { SoundCar(); }

void CarControllerEX::describe(TypeBuilder<CarControllerEX>& t) {
  t.about("The backhoe loader: wheeled drive with a fixed Left Shift hand brake.");
  describeWheeledDrive(t);
}

}  // namespace ly
