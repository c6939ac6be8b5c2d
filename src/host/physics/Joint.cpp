/*
 * Enters a joint in the physics world when it becomes active, removes it when it is deactivated or
 * destroyed, and passes on a change of connected body.
 */
#include "host/physics/Joint.h"

#include "host/physics/PhysicsImpl.h"

namespace ly {

void Joint::setConnectedBody(Ref<RigidBody> body) {
  connectedBody = body;
  // Without a record there is nothing to reconfigure yet, so just the field changes.
  if (record_) world().system<PhysicsWorld>().impl().configureJoint(*record_);
}

RigidBody* Joint::body() const { return getComponent<RigidBody>(); }

Vec3 Joint::reactionForce() const { return record_ && record_->constraint ? record_->force : Vec3(0.f); }

void Joint::onActiveChanged(bool active) {
  auto& impl = world().system<PhysicsWorld>().impl();
  if (active)
    impl.addJoint(*this);
  else
    impl.removeJoint(*this);
}

void Joint::onDestroy() {
  if (record_) world().system<PhysicsWorld>().impl().removeJoint(*this);
}

}  // namespace ly
