/*
 * Drives the truck from the input axes in the physics step and handles engine sound, speed dial
 * and horn once a frame. The shared wheel functions do the work on the front and back wheel lists
 * held here. The flag blockCarController decides between driving and standing on the parking
 * brake, and starSCar carries the last throttle from the physics step to the engine sound.
 */
#include "vehicles/CarControllerCrane.h"

#include "host/audio/ClipField.h"
#include "host/core/Registry.h"
#include "host/core/World.h"
#include "vehicles/UISpeedTractor.h"
#include "vehicles/WheelDataField.h"
#include "vehicles/WheelDrive.h"

namespace ly {

// The brake is set from the enabled state at creation too, so a carrier that starts disabled is
// already held before any physics step has run.
void CarControllerCrane::onCreate() { parkingBrake_.set(!enabled(), WColForward, WColBack); }

void CarControllerCrane::onActiveChanged(bool active) { parkingBrake_.set(!active, WColForward, WColBack); }

// The wheel records returned here are the ones UpdateWheels places, so setup has to come before
// the first drive step.
void CarControllerCrane::onFirstFrame() {
  audioSourceCar->pitch = startPitch;
  wheels = setUpWheels(*rg, *COM, wheelsF, WColForward, wheelsB, WColBack);
}

void CarControllerCrane::onPhysicsStep() {
  // Held still for crane work.
  parkingBrake_.set(!blockCarController, WColForward, WColBack);
  // Despite its name, true means the carrier may drive. The brake is updated before this return,
  // so it is put on when the flag goes false and released when it goes true.
  if (!blockCarController) return;
  const Input& input = world().input();
  CarMove(input.axis("Vertical"), input.axis("Horizontal"));
  UpdateWheels();
  UISpeedTractor::ShowSpeed(glm::length(rg->velocity()), 0.f, kDialTopSpeed);
}

void CarControllerCrane::CarMove(float throttle, float steering) {
  steerAndDrive(WColForward, WColBack, maxSteer, maxAccel, braking_on_the_go, throttle, steering);
  // Comes after steerAndDrive because both act on the back wheels, so the hand brake's settings
  // are the later ones.
  applyHandBrake(world().input(), keyControllerScript->handBrake, WColBack, maxBrake, maxAccel, throttle);
  starSCar = throttle;
}

// Uses the fixed time step because it runs from onPhysicsStep; SoundCar runs from onFrame and uses
// the frame's own time.
void CarControllerCrane::UpdateWheels() {
  placeWheelModels(wheels, transform(), wheelRadius, wheelOffset, world().time().fixedDelta);
}

void CarControllerCrane::SoundCar() {
  bendEnginePitch(*audioSourceCar, starSCar, minPitch, maxPitch, world().time().delta);
}

void CarControllerCrane::onFrame() {
  SoundCar();
  // Repeated here because the physics step returns early while the crane works, and the dial
  // should still follow the truck. The length of the velocity has no sign, so reversing at 2 also
  // shows as 2.
  UISpeedTractor::ShowSpeed(glm::length(rg->velocity()), 0.f, kDialTopSpeed);
  soundHorn(world().input(), keyControllerScript->beepSound, keyHorn_Bool, SoundSus, horn);
}

void CarControllerCrane::describe(TypeBuilder<CarControllerCrane>& t) {
  t.about("The crane truck's carrier: wheeled drive that the crane blocks while it works.");
  t.field("keyControllerScript", &CarControllerCrane::keyControllerScript)
          .about("the key bindings record (hand brake, horn, lift keys)");
  describeWheeledDrive(t);
  t.field("SoundSus", &CarControllerCrane::SoundSus)
          .about("object whose audio source plays the horn (and the lift sounds)")
      .field("horn", &CarControllerCrane::horn).about("clip of the horn")
      .field("keyHorn_Bool", &CarControllerCrane::keyHorn_Bool).about("horn allowed: set while the engine runs")
      .field("blockCarController", &CarControllerCrane::blockCarController)
          .about("true while the carrier drives; false while the crane works");
}

}  // namespace ly
