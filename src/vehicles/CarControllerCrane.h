#pragma once
// The crane truck carrier's drive: as the truck's, without the ride-height lift. While the crane
// superstructure is worked the drive is blocked and the carrier ignores the axes.
#include "crane/KeyController.h"
#include "host/audio/AudioClip.h"
#include "host/audio/AudioSource.h"
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/core/GameObject.h"
#include "host/physics/PhysicsWheel.h"
#include "host/physics/RigidBody.h"
#include "vehicles/ParkingBrake.h"
#include "vehicles/WheelData.h"

namespace ly {

class CarControllerCrane : public Component {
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
  float minPitch = 0.f;  // engine pitch at zero throttle; raised while the crane works
  float maxPitch = 0.f;  // engine pitch under throttle
  // The crane's motions pull this engine's pitch up too; SoundCar keeps pulling it back.
  Ref<AudioSource> audioSourceCar;

 private:
  float starSCar = 0.f;  // throttle of the last physics step

 public:
  Ref<GameObject> SoundSus;  // its audio source plays the horn
  Clip horn;
  bool keyHorn_Bool = false;       // horn allowed: set while the engine runs
  bool blockCarController = true;  // true while the carrier drives; false while the crane works

  // Nobody drives a vehicle whose controller is off: it stands on its parking brake.
  void onCreate() override;
  void onActiveChanged(bool active) override;
  void onFirstFrame() override;
  void onPhysicsStep() override;
  void onFrame() override;

  static void describe(TypeBuilder<CarControllerCrane>& t);

 private:
  ParkingBrake parkingBrake_;
  void CarMove(float throttle, float steering);
  void UpdateWheels();
  void SoundCar();
};

}  // namespace ly
