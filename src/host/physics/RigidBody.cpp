/*
 * Gives game code its handle on a Bullet body. Being switched on or off adds the component to the
 * physics world or takes it out, and record_ links it to the live body in between. Nearly all
 * calls go through that link: without it, velocities read as zero, pushes and moves are dropped,
 * and mass and centre of mass come from the settings. Calls that change motion also wake the body,
 * while moves are only noted on the record and queued for the physics world.
 */
#include "host/physics/RigidBody.h"

#include "host/core/Registry.h"
#include "host/physics/PhysicsFields.h"
#include "host/physics/PhysicsImpl.h"

namespace ly {

using namespace physics_detail;

// The mass range starts above zero because Bullet takes a mass of zero to mean a body that cannot
// move.
void RigidBody::describe(TypeBuilder<RigidBody>& t) {
  t.about("A rigid body: the object's colliders and its children's make one compound body.");
  t.field("mass", &RigidBody::mass).about("mass", "kg").range(0.001, 1000000)
      .field("drag", &RigidBody::drag).about("linear damping", "1/s").range(0, 1000)
      .field("angularDrag", &RigidBody::angularDrag).about("angular damping", "1/s").range(0, 1000)
      .field("useGravity", &RigidBody::useGravity).about("gravity pulls it")
      .field("isKinematic", &RigidBody::isKinematic).about("moved by code, not by forces")
      .field("freezeRotation", &RigidBody::freezeRotation).about("forces never turn it")
      .field("customCenterOfMass", &RigidBody::customCenterOfMass)
          .about("use centerOfMass instead of the colliders' centre")
      .field("centerOfMass", &RigidBody::centerOfMass).about("centre of mass, local", "m")
      .field("layer", &RigidBody::layer).about("collision layer of its shape")
      .field("mask", &RigidBody::mask).about("the layers its shape meets (\"Everything\" by default)");
}

void RigidBody::onActiveChanged(bool active) {
  auto& impl = world().system<PhysicsWorld>().impl();
  if (active)
    impl.addBody(*this);
  else
    impl.removeBody(*this);
}

void RigidBody::onDestroy() {
  if (record_) world().system<PhysicsWorld>().impl().removeBody(*this);
}

Vec3 RigidBody::velocity() const { return record_ ? toVec(record_->rb->getLinearVelocity()) : Vec3(0.f); }

void RigidBody::setVelocity(Vec3 v) {
  // A kinematic body takes its speed from how far it is moved in the step, so a speed set here is
  // refused.
  if (!record_ || isKinematic) return;
  record_->rb->setLinearVelocity(toBt(v));
  // Bullet does not integrate a sleeping body, and setting its velocity does not wake it.
  record_->rb->activate(true);
}

Vec3 RigidBody::angularVelocity() const { return record_ ? toVec(record_->rb->getAngularVelocity()) : Vec3(0.f); }

void RigidBody::setAngularVelocity(Vec3 w) {
  if (!record_ || isKinematic) return;
  record_->rb->setAngularVelocity(toBt(w));
  record_->rb->activate(true);
}

Vec3 RigidBody::pointVelocity(Vec3 worldPoint) const {
  if (!record_) return Vec3(0.f);
  const btRigidBody& rb = *record_->rb;
  // Bullet wants the offset from the centre of mass in world axes and adds spin × offset to the
  // linear velocity. Spinning at 2 rad/s about Y, a point 3 m along X gains -6 m/s along Z.
  return toVec(rb.getVelocityInLocalPoint(toBt(worldPoint) - rb.getCenterOfMassPosition()));
}

Vec3 RigidBody::worldCenterOfMass() const {
  if (record_) return toVec(record_->rb->getCenterOfMassPosition());
  // Only rotation and position are applied, since centerOfMass is in unscaled metres.
  return transform().position() + transform().rotation() * centerOfMass.value();
}

float RigidBody::carriedMass() const {
  return record_ ? world().system<PhysicsWorld>().impl().hangingMass(*record_) : mass.value();
}

void RigidBody::setCenterOfMass(Vec3 local) {
  customCenterOfMass = true;
  centerOfMass = local;
}

// The stored centerOfMass stays as it was; only its use is switched off.
void RigidBody::resetCenterOfMass() { customCenterOfMass = false; }

namespace {
// Bullet gives bodies that forces cannot move an inverse mass of zero, so this test also guards
// the divisions by getInvMass() below.
bool pushable(const BodyRecord* r, const RigidBody& b) { return r && !b.isKinematic && r->rb->getInvMass() > 0.f; }
}  // namespace

void RigidBody::addForce(Vec3 force, ForceMode mode) {
  if (!pushable(record_, *this)) return;
  btRigidBody& rb = *record_->rb;
  switch (mode) {
    case ForceMode::Force: rb.applyCentralForce(toBt(force)); break;
    // Dividing by the inverse mass multiplies by the mass: 2 m/s² on 500 kg (inverse 0.002)
    // becomes 1000 N.
    case ForceMode::Acceleration: rb.applyCentralForce(toBt(force) / rb.getInvMass()); break;
    case ForceMode::Impulse: rb.applyCentralImpulse(toBt(force)); break;
    case ForceMode::VelocityChange: rb.setLinearVelocity(rb.getLinearVelocity() + toBt(force)); break;
  }
  rb.activate(true);
}

void RigidBody::addRelativeForce(Vec3 localForce, ForceMode mode) { addForce(transform().rotation() * localForce, mode); }

void RigidBody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  if (!pushable(record_, *this)) return;
  btRigidBody& rb = *record_->rb;
  // The lever arm from the centre of mass, in world axes. A point at the centre gives a zero arm,
  // so the push adds no spin.
  const btVector3 arm = toBt(worldPoint) - rb.getCenterOfMassPosition();
  const btVector3 f = toBt(force);
  switch (mode) {
    case ForceMode::Force: rb.applyForce(f, arm); break;
    case ForceMode::Acceleration: rb.applyForce(f / rb.getInvMass(), arm); break;
    case ForceMode::Impulse: rb.applyImpulse(f, arm); break;
    case ForceMode::VelocityChange: rb.applyImpulse(f / rb.getInvMass(), arm); break;
  }
  rb.activate(true);
}

void RigidBody::addTorque(Vec3 torque, ForceMode mode) {
  if (!pushable(record_, *this)) return;
  btRigidBody& rb = *record_->rb;
  const btVector3 t = toBt(torque);
  switch (mode) {
    case ForceMode::Force: rb.applyTorque(t); break;
    // Inverting the inverse inertia gives the inertia in world axes, which turns an angular
    // acceleration into the torque it needs about that axis.
    case ForceMode::Acceleration: rb.applyTorque(rb.getInvInertiaTensorWorld().inverse() * t); break;
    case ForceMode::Impulse: rb.applyTorqueImpulse(t); break;
    // Bullet applies the angular factor itself in its torque calls but not in setAngularVelocity,
    // so it is multiplied in here to keep locked axes from turning.
    case ForceMode::VelocityChange: rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor()); break;
  }
  rb.activate(true);
}

void RigidBody::addRelativeTorque(Vec3 localTorque, ForceMode mode) { addTorque(transform().rotation() * localTorque, mode); }

void RigidBody::movePosition(Vec3 worldPosition) {
  if (!record_) return;
  // Position and rotation have separate flags, so either can be asked for alone or both in any
  // order. A second call before the target is used replaces the first.
  record_->hasMoveTarget = true;
  record_->moveTarget = worldPosition;
  world().system<PhysicsWorld>().impl().queueCheck(*record_);
}

void RigidBody::moveRotation(Quat worldRotation) {
  if (!record_) return;
  record_->hasRotationTarget = true;
  record_->rotationTarget = worldRotation;
  world().system<PhysicsWorld>().impl().queueCheck(*record_);
}

// A body without a record counts as not sleeping.
bool RigidBody::isSleeping() const { return record_ && !record_->rb->isActive(); }

void RigidBody::wakeUp() {
  if (record_) record_->rb->activate(true);
}

}  // namespace ly
