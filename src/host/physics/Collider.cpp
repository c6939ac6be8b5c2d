/*
 * Enters a collider in the physics world when it becomes active, takes it out when it is
 * deactivated or destroyed, and finds the body it moves with.
 */
#include "host/physics/Collider.h"

#include "host/physics/PhysicsFields.h"
#include "host/physics/PhysicsImpl.h"

namespace ly {

void Collider::onActiveChanged(bool active) {
  auto& impl = world().system<PhysicsWorld>().impl();
  if (active)
    impl.addCollider(*this);
  else
    impl.removeCollider(*this);
}

void Collider::onDestroy() {
  if (record_) world().system<PhysicsWorld>().impl().removeCollider(*this);
}

RigidBody* Collider::attachedRigidBody() const {
  if (record_ && record_->owner) return record_->owner->body;
  // With no recorded owner, climbs from this object itself towards the root, passing over bodies
  // that are inactive or disabled.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* body = t->gameObject().getComponent<RigidBody>(); body && body->isActiveAndEnabled()) return body;
  return nullptr;
}

}  // namespace ly
