#pragma once
// A wheel on a spring: each physics step it casts down from its attachment point, pushes the body
// up with its spring and damper, and grips the ground along and across its rolling direction. It
// sits on an object at or below the vehicle's body.
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class Collider;
class PhysicsWorld;
class RigidBody;
namespace physics_detail {
struct WheelRecord;
}

struct WheelHit {
  Vec3 point{0.f};          // where the tyre meets the ground, world
  Vec3 normal{0.f};         // the ground's normal there
  Vec3 forwardDir{0.f};     // rolling direction on the ground
  Vec3 sidewaysDir{0.f};
  float force = 0.f;        // suspension load, N
  // Tyre slip: along the rolling direction (rim speed minus ground speed, over the ground speed
  // or 1 m/s when slower; positive spins, negative skids) and across it (sliding over rolling).
  float forwardSlip = 0.f;
  float sidewaysSlip = 0.f;
  Collider* collider = nullptr;  // valid until the end of the frame
};

class PhysicsWheel : public Component {
 public:
  float mass = 20.f;                  // kg, spins with the wheel
  float radius = 0.5f;                // m
  float suspensionDistance = 0.3f;    // m of travel below the attachment point
  Vec3 center{0.f};                   // attachment point in the object's local space
  float spring = 35000.f;             // N/m
  float damper = 4500.f;              // N·s/m
  float forwardFriction = 1.f;        // times the ground's friction
  float sidewaysFriction = 1.f;
  float dampingRate = 0.25f;          // N·m·s: slows a wheel that turns freely in the air

  float steerAngle = 0.f;   // degrees about the object's up; positive turns right
  float motorTorque = 0.f;  // N·m, positive drives forward
  float brakeTorque = 0.f;  // N·m, any size up to the largest float

  static void describe(TypeBuilder<PhysicsWheel>& t);

  float rpm() const;
  bool isGrounded() const;
  // False, with `hit` cleared, when the wheel is off the ground.
  bool getGroundHit(WheelHit& hit) const;
  // The wheel's centre and its turned, spinning rotation, world.
  void getWorldPose(Vec3& position, Quat& rotation) const;
  RigidBody* attachedRigidBody() const;

  void onActiveChanged(bool active) override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  physics_detail::WheelRecord* record_ = nullptr;
};

}  // namespace ly
