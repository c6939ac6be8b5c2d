#include "vehicles/CarControllerCrane.h"

#include "host/core/World.h"
#include "vehicles/UISpeedTractor.h"
#include "vehicles/WheelDrive.h"

namespace ly {

void CarControllerCrane::onFirstFrame() {
  audioSourceCar->pitch = startPitch;
  wheels = setUpWheels(*rg, *COM, wheelsF, WColForward, wheelsB, WColBack);
}

void CarControllerCrane::onPhysicsStep() {
  if (!blockCarController) return;
  const Input& input = world().input();
  CarMove(input.axis("Vertical"), input.axis("Horizontal"));
  UpdateWheels();
  UISpeedTractor::ShowSpeed(glm::length(rg->velocity()), 0.f, kDialTopSpeed);
}

void CarControllerCrane::CarMove(float throttle, float steering) {
  steerAndDrive(WColForward, WColBack, maxSteer, maxAccel, braking_on_the_go, throttle, steering);
  applyHandBrake(world().input(), keyControllerScript->handBrake, WColBack, maxBrake, maxAccel, throttle);
  starSCar = throttle;
}

void CarControllerCrane::UpdateWheels() {
  placeWheelModels(wheels, transform(), wheelRadius, wheelOffset, world().time().fixedDelta);
}

void CarControllerCrane::SoundCar() {
  bendEnginePitch(*audioSourceCar, starSCar, minPitch, maxPitch, world().time().delta);
}

void CarControllerCrane::onFrame() {
  SoundCar();
  UISpeedTractor::ShowSpeed(glm::length(rg->velocity()), 0.f, kDialTopSpeed);
  soundHorn(world().input(), keyControllerScript->beepSound, keyHorn_Bool, SoundSus, horn);
}

void CarControllerCrane::describe(TypeBuilder<CarControllerCrane>& t) {
  t.field("keyControllerScript", &CarControllerCrane::keyControllerScript);
  describeWheeledDrive(t);
  t.field("SoundSus", &CarControllerCrane::SoundSus)
      .field("horn", &CarControllerCrane::horn)
      .field("keyHorn_Bool", &CarControllerCrane::keyHorn_Bool)
      .field("blockCarController", &CarControllerCrane::blockCarController);
}

}  // namespace ly
