/*
 * Drives the wheels through shared helpers on each physics step and leaves the throttle in
 * starSCar, from which the frame step bends the engine pitch. The frame step also handles the horn
 * and the ride-height lift. The lift shifts the wheel centres against the body: LiftTruck moves
 * them one step and records a height, and CheckLiftTruck turns that record into the permissions
 * tested before the next step.
 */
#include "vehicles/CarControllerTruck.h"

#include "host/audio/ClipField.h"
#include "host/core/Registry.h"
#include "host/core/World.h"
#include "vehicles/UISpeedTractor.h"
#include "vehicles/WheelDataField.h"
#include "vehicles/WheelDrive.h"

namespace ly {

void CarControllerTruck::onCreate() { parkingBrake_.set(!enabled(), WColForward, WColBack); }

void CarControllerTruck::onActiveChanged(bool active) { parkingBrake_.set(!active, WColForward, WColBack); }

void CarControllerTruck::onFirstFrame() {
  audioSourceCar->pitch = startPitch;
  wheels = setUpWheels(*rg, *COM, wheelsF, WColForward, wheelsB, WColBack);
}

void CarControllerTruck::onPhysicsStep() {
  const Input& input = world().input();
  CarMove(input.axis("Vertical"), input.axis("Horizontal"));
  UpdateWheels();
  UISpeedTractor::ShowSpeed(glm::length(rg->velocity()), 0.f, kDialTopSpeed);
}

void CarControllerTruck::CarMove(float throttle, float steering) {
  steerAndDrive(WColForward, WColBack, maxSteer, maxAccel, braking_on_the_go, throttle, steering);
  applyHandBrake(world().input(), keyControllerScript->handBrake, WColBack, maxBrake, maxAccel, throttle);
  starSCar = throttle;
}

void CarControllerTruck::UpdateWheels() {
  placeWheelModels(wheels, transform(), wheelRadius, wheelOffset, world().time().fixedDelta);
}

void CarControllerTruck::SoundCar() {
  bendEnginePitch(*audioSourceCar, starSCar, minPitch, maxPitch, world().time().delta);
}

void CarControllerTruck::onFrame() {
  const Input& input = world().input();
  SoundCar();
  UISpeedTractor::ShowSpeed(glm::length(rg->velocity()), 0.f, kDialTopSpeed);
  soundHorn(input, keyControllerScript->beepSound, keyHorn_Bool, SoundSus, horn);
  // Raising is tied to the minimum, since the body goes up as the wheel centres go down. With both
  // keys held and neither bound reached, the two opposite steps cancel out.
  if (input.held(keyControllerScript->uPTruckLift) && storUpTruck && min_Bool) {
    liftTruck_Bool = true;
    LiftTruck();
    CheckLiftTruck();
  }
  if (input.held(keyControllerScript->downTruckLift) && storUpTruck && max_Bool) {
    liftTruck_Bool = false;
    LiftTruck();
    CheckLiftTruck();
  }
  liftSound(keyControllerScript->uPTruckLift, true);
  liftSound(keyControllerScript->downTruckLift, false);
}

// Acts on the press and the release, not while the key is held. On release the running clip is
// stopped before the stopping clip starts.
void CarControllerTruck::liftSound(KeyCode key, bool loop) {
  const Input& input = world().input();
  if (input.pressed(key)) {
    AudioSource& source = soundSource(SoundSus);
    source.clip = suspension;
    source.play();
    source.loop = loop;
  } else if (input.released(key)) {
    AudioSource& source = soundSource(SoundSus);
    source.stop();
    source.playOneShot(suspensionStop, 1.f);
  }
}

void CarControllerTruck::LiftTruck() {
  // At 0.5 m/s and a frame of 0.02 s the centres move 0.01 m.
  const Vec3 step = kUp * speedWheelCol * world().time().delta;
  const Vec3 move = liftTruck_Bool ? -step : step;
  for (const auto& wheel : WColForward) {
    wheel->center += move;
    // Each front wheel overwrites the record, so the last one in the list stands for the whole
    // lift.
    maxminWheel = wheel->center.y;
  }
  for (const auto& wheel : WColBack) wheel->center += move;
}

void CarControllerTruck::CheckLiftTruck() {
  // The exact float comparisons below work because clamp returns the bound itself. With a minimum
  // of -0.3, a record of -0.304 becomes -0.3, so min_Bool turns false and raising is refused,
  // while lowering stays allowed.
  maxminWheel = clamp(maxminWheel, minWheelCol, maxWheelCol);
  min_Bool = maxminWheel != minWheelCol;
  max_Bool = maxminWheel != maxWheelCol;
}

// LiftTruck does not test the bounds itself, so a button needs CheckLiftTruck after it to keep the
// permissions current.
void CarControllerTruck::describe(TypeBuilder<CarControllerTruck>& t) {
  t.about("The truck: wheeled drive with horn and a ride-height lift on its wheels.");
  t.field("keyControllerScript", &CarControllerTruck::keyControllerScript)
          .about("the key bindings record (hand brake, horn, lift keys)");
  describeWheeledDrive(t);
  t.field("maxWheelCol", &CarControllerTruck::maxWheelCol).about("highest wheel centre height", "m")
      .field("minWheelCol", &CarControllerTruck::minWheelCol).about("lowest wheel centre height the lift reaches", "m")
      .field("speedWheelCol", &CarControllerTruck::speedWheelCol)
          .about("speed the lift moves the wheel centres", "m/s").range(0, 5)
      .field("suspension", &CarControllerTruck::suspension).about("clip of the lift running")
      .field("suspensionStop", &CarControllerTruck::suspensionStop).about("clip of the lift stopping")
      .field("SoundSus", &CarControllerTruck::SoundSus)
          .about("object whose audio source plays the horn (and the lift sounds)")
      .field("horn", &CarControllerTruck::horn).about("clip of the horn")
      .field("keyHorn_Bool", &CarControllerTruck::keyHorn_Bool).about("horn allowed: set while the engine runs")
      .field("storUpTruck", &CarControllerTruck::storUpTruck).about("this truck has the lift")
      .handler("LiftTruck", &CarControllerTruck::LiftTruck).about("button: run the lift one frame")
      .handler("CheckLiftTruck", &CarControllerTruck::CheckLiftTruck).about("button: recheck the lift bounds");
}

}  // namespace ly
