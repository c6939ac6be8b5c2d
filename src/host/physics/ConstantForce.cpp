/*
 * Pushes and turns the body on the same object in each physics step, adding a world-axis part and
 * a body-axis part; without a body it does nothing.
 */
#include "host/physics/ConstantForce.h"

#include "host/core/Registry.h"
#include "host/physics/RigidBody.h"

namespace ly {

void ConstantForce::describe(TypeBuilder<ConstantForce>& t) {
  t.about("A force and torque applied to its body every physics step.");
  t.field("force", &ConstantForce::force).about("force in world axes", "N")
      .field("relativeForce", &ConstantForce::relativeForce).about("force in the body's own axes", "N")
      .field("torque", &ConstantForce::torque).about("torque in world axes", "N m")
      .field("relativeTorque", &ConstantForce::relativeTorque).about("torque in the body's own axes", "N m");
}

void ConstantForce::onPhysicsStep() {
  RigidBody* body = getComponent<RigidBody>();
  if (!body) return;
  // Brings the relative vectors into world axes so the parts can be summed: with the body turned
  // 90 degrees about Y, a relative force of (0, 0, 1) acts along world X.
  const Quat turn = body->transform().rotation();
  body->addForce(force + turn * relativeForce);
  body->addTorque(torque + turn * relativeTorque);
}

}  // namespace ly
