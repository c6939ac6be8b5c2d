/*
 * Ties a wheel component to its record in the physics world and answers questions from that
 * record. Going active creates the record through addWheel; going inactive or being destroyed ends
 * it through removeWheel, which also clears record_. The queries read what the record holds and
 * fall back to a wheel at rest when there is none. The wheel's settings are plain fields, so
 * writing them does not count as a physics setting edit.
 */
#include "host/physics/PhysicsWheel.h"

#include "host/core/Registry.h"
#include "host/physics/PhysicsFields.h"
#include "host/physics/PhysicsImpl.h"

namespace ly {

void PhysicsWheel::describe(TypeBuilder<PhysicsWheel>& t) {
  t.about("A wheel with a ray-cast suspension, steering, motor and brake.");
  t.field("mass", &PhysicsWheel::mass).about("mass that spins with the wheel", "kg").range(0.001, 10000)
      .field("radius", &PhysicsWheel::radius).about("tyre radius", "m").range(0.01, 10)
      .field("suspensionDistance", &PhysicsWheel::suspensionDistance)
          .about("suspension travel below the attachment point", "m").range(0, 10)
      .field("center", &PhysicsWheel::center).about("attachment point, local", "m")
      .field("spring", &PhysicsWheel::spring).about("suspension spring rate", "N/m").range(0, 10000000)
      .field("damper", &PhysicsWheel::damper).about("suspension damping", "N s/m").range(0, 10000000)
      .field("forwardFriction", &PhysicsWheel::forwardFriction)
          .about("rolling grip, times the ground's friction").range(0, 10)
      .field("sidewaysFriction", &PhysicsWheel::sidewaysFriction)
          .about("side grip, times the ground's friction").range(0, 10)
      .field("dampingRate", &PhysicsWheel::dampingRate)
          .about("slows a wheel that turns freely in the air", "N m s").range(0, 1000)
      .field("steerAngle", &PhysicsWheel::steerAngle)
          .about("steering angle about the object's up; positive turns right", "deg").range(-90, 90)
      .field("motorTorque", &PhysicsWheel::motorTorque).about("drive torque; positive drives forward", "N m")
      .field("brakeTorque", &PhysicsWheel::brakeTorque)
          .about("brake torque (the largest float locks the wheel)", "N m");
}

void PhysicsWheel::onActiveChanged(bool active) {
  auto& impl = world().system<PhysicsWorld>().impl();
  if (active)
    impl.addWheel(*this);
  else
    impl.removeWheel(*this);
}

// The record points back at this wheel and must not outlive it; after an earlier deactivation
// record_ is already null and nothing is left to do.
void PhysicsWheel::onDestroy() {
  if (record_) world().system<PhysicsWorld>().impl().removeWheel(*this);
}

// Radians per second to turns per minute: 10 rad/s reads about 95.5.
float PhysicsWheel::rpm() const { return record_ ? record_->omega * 60.f / (2.f * glm::pi<float>()) : 0.f; }

bool PhysicsWheel::isGrounded() const { return record_ && record_->grounded; }

bool PhysicsWheel::getGroundHit(WheelHit& hit) const {
  hit = record_ && record_->grounded ? record_->hit : WheelHit{};
  return record_ && record_->grounded;
}

void PhysicsWheel::getWorldPose(Vec3& position, Quat& rotation) const {
  const Transform& node = transform();
  const float scale = std::abs(node.lossyScale().y);
  // Without a body the suspension hangs fully extended: 0.3 m of travel under a scale of 2 gives
  // 0.6 m.
  const float length = record_ && record_->owner ? record_->suspensionLength : suspensionDistance * scale;
  position = node.transformPoint(center) - glm::normalize(node.up()) * length;
  const float spin = record_ ? record_->spin : 0.f;
  // Applied right to left: spin about the axle, then steering, then the node's own rotation.
  rotation = node.rotation() * angleAxis(steerAngle, kUp) * angleAxis(spin, kRight);
}

RigidBody* PhysicsWheel::attachedRigidBody() const {
  if (record_ && record_->owner) return record_->owner->body;
  // Starts at the wheel's own object, so the nearest active body wins.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* body = t->gameObject().getComponent<RigidBody>(); body && body->isActiveAndEnabled()) return body;
  return nullptr;
}

}  // namespace ly
