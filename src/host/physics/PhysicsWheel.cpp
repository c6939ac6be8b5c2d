#include "host/physics/PhysicsWheel.h"

#include "host/physics/PhysicsImpl.h"

namespace ly {

void PhysicsWheel::describe(TypeBuilder<PhysicsWheel>& t) {
  t.field("mass", &PhysicsWheel::mass)
      .field("radius", &PhysicsWheel::radius)
      .field("suspensionDistance", &PhysicsWheel::suspensionDistance)
      .field("center", &PhysicsWheel::center)
      .field("spring", &PhysicsWheel::spring)
      .field("damper", &PhysicsWheel::damper)
      .field("forwardFriction", &PhysicsWheel::forwardFriction)
      .field("sidewaysFriction", &PhysicsWheel::sidewaysFriction)
      .field("dampingRate", &PhysicsWheel::dampingRate)
      .field("steerAngle", &PhysicsWheel::steerAngle)
      .field("motorTorque", &PhysicsWheel::motorTorque)
      .field("brakeTorque", &PhysicsWheel::brakeTorque);
}

void PhysicsWheel::onActiveChanged(bool active) {
  auto& impl = world().system<PhysicsWorld>().impl();
  if (active)
    impl.addWheel(*this);
  else
    impl.removeWheel(*this);
}

void PhysicsWheel::onDestroy() {
  if (record_) world().system<PhysicsWorld>().impl().removeWheel(*this);
}

float PhysicsWheel::rpm() const { return record_ ? record_->omega * 60.f / (2.f * glm::pi<float>()) : 0.f; }

bool PhysicsWheel::isGrounded() const { return record_ && record_->grounded; }

bool PhysicsWheel::getGroundHit(WheelHit& hit) const {
  hit = record_ && record_->grounded ? record_->hit : WheelHit{};
  return record_ && record_->grounded;
}

void PhysicsWheel::getWorldPose(Vec3& position, Quat& rotation) const {
  const Transform& node = transform();
  const float scale = std::abs(node.lossyScale().y);
  const float length = record_ && record_->owner ? record_->suspensionLength : suspensionDistance * scale;
  position = node.transformPoint(center) - glm::normalize(node.up()) * length;
  const float spin = record_ ? record_->spin : 0.f;
  rotation = node.rotation() * angleAxis(steerAngle, kUp) * angleAxis(spin, kRight);
}

RigidBody* PhysicsWheel::attachedRigidBody() const {
  if (record_ && record_->owner) return record_->owner->body;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* body = t->gameObject().getComponent<RigidBody>(); body && body->isActiveAndEnabled()) return body;
  return nullptr;
}

}  // namespace ly
