#pragma once
// The truck's drive: steers the front physics wheels, drives and brakes the rear ones, keeps the
// wheel models on them, bends the engine pitch, turns the speed needle, sounds the horn and
// works the ride-height lift that raises and lowers the body on its wheels.
#include "crane/KeyController.h"
#include "host/audio/AudioClip.h"
#include "host/audio/AudioSource.h"
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/core/GameObject.h"
#include "host/input/Keys.h"
#include "host/physics/PhysicsWheel.h"
#include "host/physics/RigidBody.h"
#include "vehicles/ParkingBrake.h"
#include "vehicles/WheelData.h"

namespace ly {

class CarControllerTruck : public Component {
 public:
  Ref<KeyController> keyControllerScript;
  Ref<RigidBody> rg;
  List<Ref<PhysicsWheel>> WColForward;  // steered, never driven or braked
  List<Ref<PhysicsWheel>> WColBack;     // driven and braked
  List<Ref<Transform>> wheelsF;         // models, paired by index with WColForward
  List<Ref<Transform>> wheelsB;         // models, paired by index with WColBack
  float wheelOffset = 0.1f;             // metres a model hangs below its start height off the ground
  float wheelRadius = 0.13f;            // metres from a model's centre down to the ground contact
  float maxSteer = 30.f;                // degrees at full steering
  float maxAccel = 25.f;                // motor torque per rear wheel at full throttle
  float maxBrake = 50.f;                // hand-brake torque per rear wheel
  float braking_on_the_go = 980.f;      // coasting-brake torque per rear wheel at zero throttle
  Ref<Transform> COM;                   // its local position is the body's centre of mass
  List<WheelData> wheels;               // front wheels first, built before the first frame

 private:
  float startPitch = 1.f;

 public:
  float minPitch = 0.f;  // engine pitch at zero throttle
  float maxPitch = 0.f;  // engine pitch under throttle
  Ref<AudioSource> audioSourceCar;

 private:
  float starSCar = 0.f;  // throttle of the last physics step

 public:
  float maxWheelCol = 0.f;    // metres: highest front wheel centre (local y) the lift records
  float minWheelCol = 0.f;    // metres: lowest
  float speedWheelCol = 0.f;  // metres per second the lift moves the wheel centres

 private:
  float maxminWheel = 0.f;     // last recorded front wheel centre height, within the bounds
  bool min_Bool = true;        // raising allowed
  bool max_Bool = true;        // lowering allowed
  bool liftTruck_Bool = true;  // true raises the body, false lowers it

 public:
  Clip suspension;      // lift running
  Clip suspensionStop;  // lift stopping
  Ref<GameObject> SoundSus;  // its audio source plays the horn and the lift sounds
  Clip horn;
  bool keyHorn_Bool = false;  // horn allowed: set while the engine runs
  bool storUpTruck = true;    // this truck has the lift

  // One step of the ride-height lift, in the direction of the last lift key.
  void LiftTruck();
  // Records the lift's bounds: a bound reached refuses further steps that way.
  void CheckLiftTruck();

  // Nobody drives a vehicle whose controller is off: it stands on its parking brake.
  void onCreate() override;
  void onActiveChanged(bool active) override;
  void onFirstFrame() override;
  void onPhysicsStep() override;
  void onFrame() override;

  static void describe(TypeBuilder<CarControllerTruck>& t);

 private:
  ParkingBrake parkingBrake_;
  void CarMove(float throttle, float steering);
  void UpdateWheels();
  void SoundCar();
  void liftSound(KeyCode key, bool loop);
};

}  // namespace ly
