/*
 * Builds a small physics world in the constructor, wires its parts into a Trailer component, and
 * gives tests short calls to run time, press keys and move the coupling point. No frame runs
 * during construction, so Trailer's fields are filled before its first tick. A test that couples
 * by hand follows the order in couple(): engine on, let the trailer settle, place the fifth wheel,
 * then tap the key.
 */
#pragma once
// A two-wheeled semi-trailer built in code, resting on its wheels and its lowered stand on a
// ground plane, and a truck held still (kinematic) whose fifth-wheel point a test places next to
// the trailer's kingpin. The truck's power switch only says whether the truck's engine runs.
#include <string>
#include <vector>

#include "app/Components.h"
#include "crane/KeyController.h"
#include "crane/ONOFFTruckCrane.h"
#include "host/audio/AudioSource.h"
#include "host/core/World.h"
#include "host/physics/AxisJoint.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/GroundPlane.h"
#include "host/physics/PhysicsWheel.h"
#include "host/physics/RigidBody.h"
#include "host/ui/Image.h"
#include "vehicles/Trailer.h"
#include "vehicles/VehicleRig.h"

namespace ly {

// Written into the KeyController by the constructor, so a tap does not depend on its default
// binding.
inline constexpr KeyCode kCouplingKey = KeyCode::F7;

struct TrailerRig {
  static constexpr Vec3 kStandUp{0.f, -0.3f, 2.f};
  // The stand's box is 1 m high, so lowered its underside is 0.7 + 0.5 = 1.2 m below the trailer's
  // origin, which starts at a height of 1.2. Raised, the underside is 0.4 m higher. Change the
  // start height, the box or this offset together.
  static constexpr Vec3 kStandDown{0.f, -0.7f, 2.f};
  // Serves as both the joint's anchor and the kingpin object's position, so the point tests
  // measure from is the point the joint holds.
  static constexpr Vec3 kKingpin{0.f, -0.2f, 2.5f};  // on the trailer, local
  static constexpr float kWheelRadius = 0.5f;
  static constexpr float kSuspension = 0.3f;

  // Owns the objects the pointers below refer to, so none of them may be used after the rig is
  // gone.
  World world;
  KeyController* keys = nullptr;
  ONOFFTruckCrane* power = nullptr;
  GameObject* trailerObject = nullptr;
  Trailer* trailer = nullptr;
  RigidBody* trailerBody = nullptr;
  AxisJoint* joint = nullptr;
  GameObject* stand = nullptr;
  GameObject* kingpin = nullptr;
  GameObject* truckObject = nullptr;
  RigidBody* truckBody = nullptr;
  GameObject* fifthWheel = nullptr;
  Image* icon = nullptr;
  AudioSource* sound = nullptr;
  std::vector<PhysicsWheel*> wheels;
  std::vector<Transform*> models;

  TrailerRig() {
    registerAllComponents();
    world.createObject("Ground").addComponent<GroundPlane>();
    keys = &world.createObject("Keys").addComponent<KeyController>();
    keys->joinTrailer = kCouplingKey;
    power = &world.createObject("Power").addComponent<ONOFFTruckCrane>();
    power->keyControllerScript = keys->refAs<KeyController>();

    truckObject = &world.createObject("Truck");
    truckObject->transform().setPosition({0.f, 1.f, 6.f});
    truckBody = &truckObject->addComponent<RigidBody>();
    truckBody->isKinematic = true;
    truckObject->addComponent<BoxCollider>().size = {2.f, 0.4f, 2.f};
    fifthWheel = &world.createObject("FifthWheelPoint", &truckObject->transform());

    trailerObject = &world.createObject("Trailer");
    trailerObject->transform().setPosition({0.f, 1.2f, 0.f});
    trailerBody = &trailerObject->addComponent<RigidBody>();
    trailerBody->mass = 2000.f;
    trailerObject->addComponent<BoxCollider>().size = {2.f, 0.3f, 6.f};
    joint = &trailerObject->addComponent<AxisJoint>();
    joint->anchor = kKingpin;
    // Locks the three linear axes at the kingpin. The angular axes keep their defaults, and no
    // connected body is set here.
    joint->xMotion = joint->yMotion = joint->zMotion = AxisMotion::Locked;
    stand = &world.createObject("Stand", &trailerObject->transform());
    stand->transform().setLocalPosition(kStandDown);
    stand->addComponent<BoxCollider>().size = {1.8f, 1.f, 0.3f};
    kingpin = &world.createObject("Kingpin", &trailerObject->transform());
    kingpin->transform().setLocalPosition(kKingpin);
    GameObject& com = world.createObject("COM", &trailerObject->transform());
    com.transform().setLocalPosition({0.f, -0.2f, 0.5f});
    for (float x : {-0.9f, 0.9f}) {
      GameObject& mount = world.createObject("WheelCol", &trailerObject->transform());
      // The mount starts at 1.2 - 0.5 = 0.7 m. Radius plus full suspension travel is 0.8 m, so the
      // wheel reaches the ground with 0.1 m of travel already taken up.
      mount.transform().setLocalPosition({x, -0.5f, -2.f});
      PhysicsWheel& wheel = mount.addComponent<PhysicsWheel>();
      wheel.radius = kWheelRadius;
      wheel.suspensionDistance = kSuspension;
      wheels.push_back(&wheel);
      models.push_back(&world.createObject("WheelModel", &trailerObject->transform()).transform());
    }
    icon = &world.createObject("CouplingIcon").addComponent<Image>();
    // Starts hidden, so an icon found enabled later was switched on while the test ran.
    icon->setEnabled(false);
    GameObject& soundObject = world.createObject("CouplingSound", &trailerObject->transform());
    sound = &soundObject.addComponent<AudioSource>();

    trailer = &trailerObject->addComponent<Trailer>();
    trailer->keyControllerScript = keys->refAs<KeyController>();
    trailer->oNOFFTruckCraneScript = power->refAs<ONOFFTruckCrane>();
    // Wheels and models were pushed in pairs, so index i names the same wheel in wCol and
    // wTransform. Keep both lists the same length and order.
    for (size_t i = 0; i < wheels.size(); ++i) {
      trailer->wCol.push_back(wheels[i]->refAs<PhysicsWheel>());
      trailer->wTransform.push_back(models[i]->gameObject().nodeRef());
    }
    trailer->centerOfMass = com.nodeRef();
    trailer->iconPoint = icon->refAs<Image>();
    trailer->pointTruck = fifthWheel->ref();
    trailer->pointTrailer = kingpin->ref();
    trailer->truck = truckBody->refAs<RigidBody>();
    trailer->trailerJoint = joint->refAs<AxisJoint>();
    trailer->standTrailer = stand->ref();
    trailer->standTrailer_UP = kStandUp;
    trailer->standTrailer_DOWN = kStandDown;
    trailer->soundTrailer = sound->refAs<AudioSource>();
    trailer->soundTrailer_Clip = testClip("coupling", 1.f);
  }

  // The switch's flag is inverted: startTruck_Bool is false while the engine runs, so engine(true)
  // stores false.
  void engine(bool running) { power->startTruck_Bool = !running; }
  // Puts the truck's fifth-wheel point `gap` metres to the side of the kingpin.
  void placeFifthWheel(float gap) {
    // Uses the kingpin's world position at the moment of the call. The point hangs on the truck,
    // so it does not follow if the trailer moves afterwards; call this again then.
    fifthWheel->transform().setPosition(kingpin->transform().position() + Vec3(gap, 0.f, 0.f));
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      world.tick(0.02f);
      // Comes after the tick, so a key set between calls is still fresh input for the next tick.
      world.input().newFrame();
    }
  }
  void tap(KeyCode k) {
    world.input().setKey(k, true);
    frames(1);
    world.input().setKey(k, false);
    // Runs a frame with the key up, so a following tap counts as a new press. One tap therefore
    // takes two frames, 0.04 s.
    frames(1);
  }
  // The flag is true while uncoupled and turns false on coupling, hence the negation.
  bool coupled() const { return !trailer->key_joinTrailer_Bool; }
  // The coupled trailer with the truck's engine running.
  void couple() {
    engine(true);
    // Gives the trailer 40 x 0.02 = 0.8 s to settle on its wheels and stand. Placing the fifth
    // wheel earlier would measure from a kingpin that is still moving.
    frames(40);
    placeFifthWheel(0.03f);
    // Lets Trailer run once with the point 0.03 m away before the key goes down. Nothing here
    // checks the outcome; coupled() tells.
    frames(1);
    tap(kCouplingKey);
  }
};

}  // namespace ly
