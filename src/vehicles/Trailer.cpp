/*
 * Couples a trailer to a truck with a physics joint and keeps its wheels and wheel models moving.
 * Each frame it places the models, measures the gap between the two coupling points and then reads
 * the coupling key, so a press is judged by that frame's distance. key_joinTrailer_Bool holds the
 * state: true lets a press couple when the points are near, false lets it uncouple at any
 * distance. The two joint methods set motorTrailer, which the physics step passes on to the
 * wheels. The first frame must run before the models are placed, because it sizes the spin list.
 */
#include "vehicles/Trailer.h"

#include "crane/KeyController.h"
#include "crane/ONOFFTruckCrane.h"
#include "host/audio/AudioSource.h"
#include "host/audio/ClipField.h"
#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/physics/AxisJoint.h"
#include "host/physics/PhysicsWheel.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/RigidBody.h"
#include "host/ui/Image.h"

namespace ly {

namespace {
constexpr float kCouplingReach = 0.1f;          // m between the kingpin and the fifth wheel's point
constexpr float kCoupledWheelTorque = 0.01f;    // keeps the coupled trailer's wheels turning freely
// A wheel at 60 rpm turns its model 240 degrees in a second.
constexpr float kModelSpinPerRpm = 4.f;         // degrees per second of model spin per wheel rpm
}  // namespace

void Trailer::describe(TypeBuilder<Trailer>& t) {
  t.about("A semi-trailer: couples to the truck on a key while the coupling points meet, raises its stand "
          "while coupled, rolls on its own physics wheels and sets its wheel models on the ground.");
  using C = Trailer;
  t.field("keyControllerScript", &C::keyControllerScript).about("the key bindings record (the coupling key)")
      .field("oNOFFTruckCraneScript", &C::oNOFFTruckCraneScript)
          .about("the truck's power switch: coupling works only while the truck's engine runs")
      .field("wTransform", &C::wTransform).about("wheel models, paired by index with wCol")
      .field("wCol", &C::wCol).about("the trailer's physics wheels")
      .field("centerOfMass", &C::centerOfMass)
          .about("node whose local position, times the trailer's scale, is the body's centre of mass")
      .field("motorTrailer", &C::motorTrailer)
          .about("motor torque on each grounded wheel: 0.01 while coupled, 0 while uncoupled", "N m")
          .range(0, 100000)
      .field("rotValue", &C::rotValue).about("spin of each wheel model, not wrapped", "deg").runtime()
      .field("iconPoint", &C::iconPoint).about("coupling hint, shown while the points meet and the trailer is free")
      .field("pointTruck", &C::pointTruck).about("coupling point on the truck (on its fifth wheel)")
      .field("pointTrailer", &C::pointTrailer).about("coupling point on the trailer (its kingpin)")
      .field("dist", &C::dist).about("distance between the coupling points when last measured", "m").runtime()
      .field("onKey", &C::onKey).about("the coupling points are within 0.1 m and the trailer is uncoupled").runtime()
      .field("key_joinTrailer_Bool", &C::key_joinTrailer_Bool)
          .about("true while uncoupled, false while coupled")
      .field("truck", &C::truck).about("the truck's rigid body the coupling joint connects to")
      .field("trailerJoint", &C::trailerJoint)
          .about("the coupling joint on the trailer; its axes and limits are the content's")
      .field("standTrailer", &C::standTrailer).about("the landing stand")
      .field("standTrailer_UP", &C::standTrailer_UP).about("local position of the stand while coupled (raised)", "m")
      .field("standTrailer_DOWN", &C::standTrailer_DOWN)
          .about("local position of the stand while uncoupled (lowered)", "m")
      .field("soundTrailer", &C::soundTrailer).about("plays the coupling sound")
      .field("soundTrailer_Clip", &C::soundTrailer_Clip).about("clip of coupling and uncoupling")
      .handler("JointTrailerTruckON", &C::JointTrailerTruckON)
          .about("connect the joint to the truck and raise the stand (the coupled flag stays as it is)")
      .handler("JointTrailerTruckOFF", &C::JointTrailerTruckOFF)
          .about("let go of the truck and lower the stand (the coupled flag stays as it is)");
}

void Trailer::onFirstFrame() {
  // One entry for each physics wheel: WheelTrailer indexes rotValue, and wTransform too, by the
  // position in wCol, so wTransform needs at least as many entries.
  rotValue.assign(wCol.size(), 0.f);
  RigidBody* body = gameObject().getComponent<RigidBody>();
  if (!body) throw MissingReference("the trailer has no rigid body");
  // The scaling is per axis: a node at height -0.5 under a trailer scaled by 2 gives -1.
  body->setCenterOfMass(centerOfMass->localPosition() * transform().localScale());
}

void Trailer::onFrame() {
  WheelTrailer();
  // pointTruck must be set whenever pointTrailer is; without pointTrailer, dist keeps its last
  // value.
  if (pointTrailer) dist = glm::distance(pointTrailer->transform().position(), pointTruck->transform().position());

  const bool pointsMeet = dist < kCouplingReach && key_joinTrailer_Bool;
  iconPoint->setEnabled(pointsMeet);
  onKey = pointsMeet;

  // A stopped engine blocks uncoupling as well as coupling.
  if (!world().input().pressed(keyControllerScript->joinTrailer) || !truckEngineRunning()) return;
  if (key_joinTrailer_Bool && onKey) {
    // The icon was switched on above for this frame; the onKey flag stays true until the next
    // frame works it out again.
    iconPoint->setEnabled(false);
    key_joinTrailer_Bool = false;
    JointTrailerTruckON();
    playCoupling();
  } else if (!key_joinTrailer_Bool) {
    key_joinTrailer_Bool = true;
    JointTrailerTruckOFF();
    playCoupling();
  }
}

bool Trailer::truckEngineRunning() const { return !oNOFFTruckCraneScript->startTruck_Bool; }

void Trailer::playCoupling() { soundTrailer->playOneShot(soundTrailer_Clip, 1.f); }

void Trailer::JointTrailerTruckON() {
  trailerJoint->setConnectedBody(truck);
  standTrailer->transform().setLocalPosition(standTrailer_UP);
  motorTrailer = kCoupledWheelTorque;
}

void Trailer::JointTrailerTruckOFF() {
  trailerJoint->clearConnectedBody();
  standTrailer->transform().setLocalPosition(standTrailer_DOWN);
  motorTrailer = 0.f;
}

void Trailer::onPhysicsStep() {
  // Torque is written afresh every step, so a change of motorTrailer reaches the wheels at the
  // next one and a wheel that leaves the ground loses its torque.
  for (Ref<PhysicsWheel>& wheel : wCol) wheel->motorTorque = wheel->isGrounded() ? motorTrailer : 0.f;
}

// Each model sits a radius above the ground under its wheel, or hangs at the full travel of the
// suspension when there is no ground in reach, and spins with its wheel.
void Trailer::WheelTrailer() {
  const float scale = transform().localScale().y;
  const float frameDelta = world().time().delta;
  for (size_t i = 0; i < wCol.size(); ++i) {
    PhysicsWheel& wheel = *wCol[i];
    const Transform& mount = wheel.transform();
    const Vec3 centre = mount.transformPoint(wheel.center);
    const Vec3 up = mount.up();
    RaycastHit hit;
    // The ray reaches as far as the wheel's lowest point at full travel: suspension 0.2 and radius
    // 0.5 at scale 1 give 0.7 m.
    const bool ground =
        raycast(world(), centre, -up, (wheel.suspensionDistance + wheel.radius) * scale, hit);
    Transform& model = *wTransform[i];
    // With those numbers, ground 0.6 m down puts the model 0.1 m below the wheel's centre point,
    // and no ground puts it 0.2 m below.
    model.setPosition(ground ? hit.point + up * wheel.radius * scale : centre - up * wheel.suspensionDistance * scale);
    model.setRotation(mount.rotation() * eulerToQuat({rotValue[i], 0.f, 0.f}));
    // Advanced after the rotation is set, so the model shows the spin reached by the previous
    // frame.
    rotValue[i] += wheel.rpm() * kModelSpinPerRpm * frameDelta;
  }
}

}  // namespace ly
