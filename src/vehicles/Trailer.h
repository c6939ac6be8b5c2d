#pragma once
// The semi-trailer: couples to the truck's fifth wheel on the coupling key while the kingpin sits
// on it and the truck's engine runs, uncouples on the next press, raises its landing stand while
// coupled and lowers it when left, keeps its wheels rolling and sets its wheel models on the ground.
#include "host/audio/AudioClip.h"
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/core/GameObject.h"

namespace ly {

class AudioSource;
class AxisJoint;
class Image;
class KeyController;
class ONOFFTruckCrane;
class PhysicsWheel;
class RigidBody;

class Trailer : public Component {
 public:
  static void describe(TypeBuilder<Trailer>& t);

  void onFirstFrame() override;
  void onFrame() override;
  void onPhysicsStep() override;

  // Connect to the truck and raise the stand, or let go and lower it. Neither changes
  // key_joinTrailer_Bool: the coupling key changes it together with the call.
  void JointTrailerTruckON();
  void JointTrailerTruckOFF();

  Ref<KeyController> keyControllerScript;
  Ref<ONOFFTruckCrane> oNOFFTruckCraneScript;  // its startTruck_Bool is true while the truck's engine is off
  List<Ref<Transform>> wTransform;             // wheel models, paired by index with wCol
  List<Ref<PhysicsWheel>> wCol;
  Ref<Transform> centerOfMass;  // its local position, times the trailer's scale, is the centre of mass
  float motorTrailer = 0.f;     // torque on each grounded wheel: a trickle while coupled, none uncoupled

 private:
  List<float> rotValue;  // spin of each wheel model, degrees, not wrapped

 public:
  Ref<Image> iconPoint;  // the coupling hint, shown while coupling is possible
  Ref<GameObject> pointTruck;
  Ref<GameObject> pointTrailer;

 private:
  float dist = 0.f;  // metres between the coupling points when last measured

 public:
  bool onKey = false;               // the points meet and the trailer is free
  bool key_joinTrailer_Bool = true;  // true while uncoupled
  Ref<RigidBody> truck;
  Ref<AxisJoint> trailerJoint;
  Ref<GameObject> standTrailer;
  Vec3 standTrailer_UP{0.f};
  Vec3 standTrailer_DOWN{0.f};
  Ref<AudioSource> soundTrailer;
  Clip soundTrailer_Clip;

 private:
  void WheelTrailer();
  bool truckEngineRunning() const;
  void playCoupling();
};

}  // namespace ly
