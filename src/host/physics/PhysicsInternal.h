#pragma once
// Inside the physics folder only: the Bullet side of bodies, colliders, wheels and joints.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <vector>

#include "host/physics/AxisJoint.h"
#include "host/physics/Collider.h"
#include "host/physics/FixedJoint.h"
#include "host/physics/PhysicsWheel.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/RigidBody.h"
#include "host/physics/RopeConstraint.h"
#include "host/physics/TireRow.h"

namespace ly {
namespace physics_detail {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(Vec3 p, Quat q) { return btTransform(toBt(q), toBt(p)); }

// Rigid pose of a node (scale left out).
struct Pose {
  Vec3 position{0.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};
};

inline Pose nodePose(const Transform& t) {
  Vec3 p, s;
  Quat q;
  t.worldPose(p, q, s);
  return {p, q};
}

// What a Bullet object stands for, kept in its user index; the filter and the trigger pass read it.
enum ObjectFlags : int {
  kTriggerObject = 1,   // overlaps are reported, never resolved
  kMovingObject = 2,    // belongs to a dynamic or kinematic body
  kDynamicObject = 4,   // moved by forces
};

struct BodyRecord;

struct ColliderRecord {
  // The fields the per-step change check reads come first, so a resting collider costs few cache
  // lines.
  Collider* collider = nullptr;
  uint64_t relativeStamp = ~0ull;  // node stamp relative to the owner's when the child was placed
  // What the shape was built from, to notice changes made by code.
  ColliderShape builtShape;
  Vec3 builtCenter{0.f};
  float builtFriction = 0.f, builtBounciness = 0.f;
  bool builtTrigger = false;
  CollisionLayer builtLayer;
  CollisionMask builtMask;
  bool standalone = false;       // its own Bullet object (static solids and every trigger)
  Vec3 builtScale{1.f};
  uint64_t placedStamp = ~0ull;  // node stamp when the standalone object was placed
  uint64_t order = 0;            // registration order, for a stable event order
  BodyRecord* owner = nullptr;   // the body it moves with; nullptr when static
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // when standalone
  int childIndex = -1;           // in the owner's compound
};

struct BodyRecord {
  // The fields every step reads for every body come first, so a resting body costs few cache
  // lines.
  RigidBody* body = nullptr;
  std::unique_ptr<btRigidBody> rb;
  std::vector<ColliderRecord*> solids;  // children of the compound in order
  std::vector<ColliderRecord*> triggers;  // triggers that move with it
  uint64_t stamp = ~0ull;
  // Settings the Bullet body was last given.
  float builtMass = -1.f, builtDrag = -1.f, builtAngularDrag = -1.f, builtStep = 0.f;
  Vec3 builtCom{0.f};
  bool builtGravity = true, builtKinematic = false, builtFreeze = false, builtCustomCom = false;
  CollisionLayer builtLayer;
  CollisionMask builtMask;
  bool shapeDirty = true;
  bool hasMoveTarget = false, hasRotationTarget = false;
  bool movedThisStep = false;
  bool queuedForCheck = false;
  Vec3 moveTarget{0.f};
  Quat rotationTarget{1.f, 0.f, 0.f, 0.f};
  Vec3 com{0.f};    // the body frame's offset from the node, in the node's axes
  uint64_t order = 0;
  int depth = 0;  // nodes above it, so parents write back before children
  int version = 0;  // grows whenever the body frame or mass changes; joints rebuild on it
  bool inWorld = false;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;
};

struct WheelRecord {
  PhysicsWheel* wheel = nullptr;
  uint64_t order = 0;
  BodyRecord* owner = nullptr;
  std::unique_ptr<TireRow> along, across;
  btRigidBody* groundBody = nullptr;  // the body the rows push against
  bool grounded = false;
  WheelHit hit;
  float omega = 0.f;        // rad/s
  float spin = 0.f;         // degrees, wrapped
  float suspensionLength = 0.f;
  float brakeImpulse = 0.f, frictionImpulse = 0.f;
  // What the wheel was set to in the last step: a sleeping vehicle wakes when any of it changes.
  std::array<float, 10> lastInputs{};
};

struct JointRecord {
  Joint* joint = nullptr;
  uint64_t order = 0;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyRecord* a = nullptr;
  BodyRecord* b = nullptr;
  int versionA = -1, versionB = -1;
  RopeConstraint* rope = nullptr;              // when the constraint is a rope
  btGeneric6DofSpring2Constraint* axes = nullptr;  // when it is a per-axis one
  // What the solver put on body A in each part of the step, and their mean over the last step.
  btJointFeedback feedback;
  Vec3 forceSum{0.f};
  Vec3 force{0.f};  // N, world
  // The zero of the joint: the connected anchor and the rotation of this body relative to the
  // connected one when the joint was made or connected.
  Ref<RigidBody> configuredFor;
  Vec3 configuredAnchor{0.f};
  Quat zeroRotation{1.f, 0.f, 0.f, 0.f};
  // Per-axis settings the constraint was built with.
  AxisMotion builtMotion[6] = {};
  Vec3 builtAxis{0.f}, builtSecondary{0.f};
  LinearLimit builtLimit;
  float builtAngularLimit = 0.f;
};

}  // namespace physics_detail
}  // namespace ly
