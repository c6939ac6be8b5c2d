#pragma once
// A body the physics world moves: its colliders, and those of child objects that carry no body of
// their own, form one compound shape. The node follows the body after every physics step; code that
// moves the node moves the body at once.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/physics/CollisionLayers.h"
#include "host/physics/PhysicsSetting.h"

namespace ly {

class PhysicsWorld;
namespace physics_detail {
struct BodyRecord;
}

enum class ForceMode {
  Force,           // newtons, over the step
  Acceleration,    // m/s², over the step, whatever the mass
  Impulse,         // N·s, at once
  VelocityChange,  // m/s, at once, whatever the mass
};

class RigidBody : public Component {
 public:
  PhysicsSetting<float> mass = 1.f;             // kg
  PhysicsSetting<float> drag = 0.f;             // linear drag, 1/s: velocity shrinks by 1/(1 + drag·step) each step
  PhysicsSetting<float> angularDrag = 0.05f;    // the same for the spin
  PhysicsSetting<bool> useGravity = true;
  PhysicsSetting<bool> isKinematic = false;     // moved from its node or by movePosition, never by forces
  PhysicsSetting<bool> freezeRotation = false;  // forces and contacts never turn it
  // Centre of mass in the node's local axes, unscaled metres. Until set it is the volume centre of
  // the colliders.
  PhysicsSetting<bool> customCenterOfMass = false;
  PhysicsSetting<Vec3> centerOfMass = Vec3(0.f);
  // The layer its shape is on and the layers it meets (CollisionLayers.h).
  PhysicsSetting<CollisionLayer> layer;
  PhysicsSetting<CollisionMask> mask;

  static void describe(TypeBuilder<RigidBody>& t);

  Vec3 velocity() const;                 // m/s, world
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;          // rad/s, world
  void setAngularVelocity(Vec3 w);
  // Velocity of a world point fixed to the body.
  Vec3 pointVelocity(Vec3 worldPoint) const;
  Vec3 worldCenterOfMass() const;
  // Its own mass and that of the dynamic bodies held to it by fixed joints (a hook and its tied
  // load), kg.
  float carriedMass() const;

  void setCenterOfMass(Vec3 local);
  void resetCenterOfMass();
  void setKinematic(bool kinematic) { isKinematic = kinematic; }

  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);

  // Kinematic moves: the body reaches the pose by the end of the next physics step, carrying what
  // rests on it (a moving platform). On a dynamic body they teleport.
  void movePosition(Vec3 worldPosition);
  void moveRotation(Quat worldRotation);

  bool isSleeping() const;
  void wakeUp();

  void onActiveChanged(bool active) override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  physics_detail::BodyRecord* record_ = nullptr;
};

}  // namespace ly
