#pragma once
// The steps that the truck, the crane truck and the loader drive with alike. Each controller
// keeps its own fields and calls these with them.
#include "host/audio/AudioClip.h"
#include "host/audio/AudioSource.h"
#include "host/core/Describe.h"
#include "host/core/Ref.h"
#include "host/core/Transform.h"
#include "host/input/Input.h"
#include "host/physics/PhysicsWheel.h"
#include "host/physics/RigidBody.h"
#include "vehicles/WheelData.h"

namespace ly {

// Engine pitch climbs toward maxPitch under any throttle, forward or reverse, and settles back
// toward minPitch more quickly when the throttle is let go.
inline constexpr float kPitchRiseRate = 0.8f;
inline constexpr float kPitchFallRate = 1.5f;
// The dial's range, metres per second.
inline constexpr float kDialTopSpeed = 29.f;

// Sets the centre of mass from the COM node and pairs every model with its physics wheel, front
// wheels first.
List<WheelData> setUpWheels(RigidBody& body, const Transform& centreOfMass, const List<Ref<Transform>>& wheelsF,
                            const List<Ref<PhysicsWheel>>& front, const List<Ref<Transform>>& wheelsB,
                            const List<Ref<PhysicsWheel>>& back);

// Steers the front wheels; drives the rear ones, or holds them with the coasting brake when the
// throttle is exactly zero (the last motor torque then stays as it was).
void steerAndDrive(const List<Ref<PhysicsWheel>>& front, const List<Ref<PhysicsWheel>>& back, float maxSteer,
                   float maxAccel, float coastingBrake, float throttle, float steering);

// The hand brake on the rear wheels: held, it replaces the brake torque and leaves the throttle's
// torque on; on release the brake comes off and the throttle's torque is given again.
void applyHandBrake(const Input& input, KeyCode key, const List<Ref<PhysicsWheel>>& back, float maxBrake,
                    float maxAccel, float throttle);

// Places every model where its physics wheel is and spins it at the wheel's rpm.
void placeWheelModels(List<WheelData>& wheels, const Transform& vehicle, float wheelRadius, float wheelOffset,
                      float stepLength);

// The audio source on an object that plays the horn and the lift sounds; a missing object or
// source throws MissingReference like any missing reference.
AudioSource& soundSource(const Ref<GameObject>& object);

// The horn, once per press of its key while it is allowed; presses overlap.
void soundHorn(const Input& input, KeyCode key, bool allowed, const Ref<GameObject>& soundSus, const Clip& horn);

// Bends the engine pitch toward its working or idle value.
void bendEnginePitch(AudioSource& engine, float lastThrottle, float minPitch, float maxPitch, float frameDelta);

}  // namespace ly

namespace ly {

// Registers the drive fields the three controllers share, from `rg` to `audioSourceCar`.
template <class C>
void describeWheeledDrive(TypeBuilder<C>& t) {
  t.field("rg", &C::rg).about("the vehicle's rigid body")
      .field("WColForward", &C::WColForward).about("front wheels: steered, never driven or braked")
      .field("WColBack", &C::WColBack).about("rear wheels: driven and braked")
      .field("wheelsF", &C::wheelsF).about("front wheel models, paired by index with WColForward")
      .field("wheelsB", &C::wheelsB).about("rear wheel models, paired by index with WColBack")
      .field("wheelOffset", &C::wheelOffset)
          .about("how far a model hangs below its start height with its wheel off the ground", "m").range(0, 2)
      .field("wheelRadius", &C::wheelRadius).about("from a model's centre down to the ground contact", "m").range(0, 3)
      .field("maxSteer", &C::maxSteer).about("front wheel angle at full steering", "deg").range(0, 60)
      .field("maxAccel", &C::maxAccel).about("motor torque per rear wheel at full throttle", "N m").range(0, 100000)
      .field("maxBrake", &C::maxBrake).about("hand-brake torque per rear wheel", "N m").range(0, 100000)
      .field("braking_on_the_go", &C::braking_on_the_go)
          .about("coasting-brake torque per rear wheel at zero throttle", "N m").range(0, 100000)
      .field("COM", &C::COM).about("node whose local position is the body's centre of mass")
      .field("wheels", &C::wheels).about("wheel and model pairs, front first, built before the first frame").runtime()
      .field("minPitch", &C::minPitch).about("engine sound pitch at zero throttle").range(0, 3)
      .field("maxPitch", &C::maxPitch).about("engine sound pitch under full throttle").range(0, 3)
      .field("audioSourceCar", &C::audioSourceCar).about("the engine sound");
}

}  // namespace ly
