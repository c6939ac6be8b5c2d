/*
 * Adds the physics component types to the shared registry, each under a string name equal to its
 * class name. The bases Collider, AxialCollider and Joint are not registered, just the types built
 * on them.
 */
#include "host/physics/PhysicsComponents.h"

#include "host/core/Registry.h"
#include "host/physics/AxisJoint.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/CapsuleCollider.h"
#include "host/physics/ConstantForce.h"
#include "host/physics/CylinderCollider.h"
#include "host/physics/FixedJoint.h"
#include "host/physics/GroundPlane.h"
#include "host/physics/PhysicsFields.h"
#include "host/physics/PhysicsWheel.h"
#include "host/physics/SphereCollider.h"

namespace ly {

void registerPhysicsComponents() {
  Registry& r = Registry::instance();
  r.add<RigidBody>("RigidBody");
  r.add<BoxCollider>("BoxCollider");
  r.add<SphereCollider>("SphereCollider");
  // The capsule and cylinder get their describe from the AxialCollider template, so the
  // PhysicsSetting traits in PhysicsFields.h must be visible where it is instantiated.
  r.add<CapsuleCollider>("CapsuleCollider");
  r.add<CylinderCollider>("CylinderCollider");
  r.add<GroundPlane>("GroundPlane");
  r.add<PhysicsWheel>("PhysicsWheel");
  r.add<AxisJoint>("AxisJoint");
  r.add<FixedJoint>("FixedJoint");
  r.add<ConstantForce>("ConstantForce");
}

}  // namespace ly
