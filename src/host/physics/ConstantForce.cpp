#include "host/physics/ConstantForce.h"

#include "host/physics/RigidBody.h"

namespace ly {

void ConstantForce::describe(TypeBuilder<ConstantForce>& t) {
  t.field("force", &ConstantForce::force)
      .field("relativeForce", &ConstantForce::relativeForce)
      .field("torque", &ConstantForce::torque)
      .field("relativeTorque", &ConstantForce::relativeTorque);
}

void ConstantForce::onPhysicsStep() {
  RigidBody* body = getComponent<RigidBody>();
  if (!body) return;
  const Quat turn = body->transform().rotation();
  body->addForce(force + turn * relativeForce);
  body->addTorque(torque + turn * relativeTorque);
}

}  // namespace ly
