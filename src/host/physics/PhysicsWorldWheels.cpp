// Wheels: suspension rays, tyre friction rows and wheel spin.
#include <algorithm>
#include <cmath>

#include "host/physics/PhysicsImpl.h"
#include "host/physics/TireRow.h"

namespace ly {

using namespace physics_detail;

namespace {
// The ray may start inside the chassis, so the wheel's own body is left out, or it would count as
// ground.
struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
  WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject* own)
      : ClosestRayResultCallback(from, to), own_(own) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == own_ || (o->getUserIndex() & kTriggerObject)) return false;
    return true;  // solids on every layer, whatever their masks
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  const btCollisionObject* own_;
  int part = -1;
};
}  // namespace

// A second user index of 1 marks an object whose pointer is a BodyRecord; otherwise it is a
// ColliderRecord or null. For a compound, part indexes solids, so solids must keep the order of
// the shape's children. A part out of range, such as -1, gives the first solid.
Collider* PhysicsWorld::Impl::colliderOf(const btCollisionObject* o, int part) const {
  if (!o) return nullptr;
  if (o->getUserIndex2() == 1) {
    auto* body = static_cast<BodyRecord*>(o->getUserPointer());
    if (body->solids.empty()) return nullptr;
    if (!body->compound) return body->solids[0]->collider;
    if (part >= 0 && part < static_cast<int>(body->solids.size())) return body->solids[part]->collider;
    return body->solids[0]->collider;
  }
  auto* c = static_cast<ColliderRecord*>(o->getUserPointer());
  return c ? c->collider : nullptr;
}

// The rows leave the world before they are freed. Clearing groundBody makes prepareWheels build
// new ones at the next contact.
void PhysicsWorld::Impl::destroyRows(WheelRecord& w) {
  if (w.along) dynamics->removeConstraint(w.along.get());
  if (w.across) dynamics->removeConstraint(w.across.get());
  w.along.reset();
  w.across.reset();
  w.groundBody = nullptr;
}

// Finds the ground by one ray per wheel, applies the suspension force for the whole step and sets
// the bounds within which the solver may push along and across the tyre. finishWheels later reads
// the hit, the grip and the ground body left here.
void PhysicsWorld::Impl::prepareWheels(float dt) {
  for (auto& wp : wheels) {
    WheelRecord& w = *wp;
    PhysicsWheel& wheel = *w.wheel;
    w.grounded = false;
    w.hit = WheelHit{};
    if (!w.owner || w.owner->body->isKinematic) {
      // Rows are cleared but kept, so a wheel that comes back to the same ground body uses them
      // again.
      if (w.along) w.along->clear();
      if (w.across) w.across->clear();
      continue;
    }
    btRigidBody& chassis = *w.owner->rb;
    Transform& node = wheel.transform();
    const float scale = std::abs(node.lossyScale().y);
    // The lower bound keeps the divisions by radius finite for a wheel of zero size.
    const float radius = std::max(1e-3f, wheel.radius * scale);
    const float travel = std::max(0.f, wheel.suspensionDistance * scale);
    const Vec3 up = glm::normalize(node.up());
    const Vec3 attach = node.transformPoint(wheel.center);
    // Reaches the bottom of the tyre with the suspension fully extended.
    const float reach = travel + radius;
    const btVector3 from = toBt(attach), to = toBt(attach - up * reach);
    WheelRay ray(from, to, &chassis);
    dynamics->rayTest(from, to, ray);
    const std::array<float, 10> inputs{wheel.center.x, wheel.center.y, wheel.center.z, wheel.radius, wheel.suspensionDistance,
                              wheel.spring, wheel.damper, wheel.steerAngle, wheel.motorTorque, wheel.brakeTorque};
    // A sleeping chassis would not react to new inputs. Motor torque wakes it every step, while a
    // steady brake lets it sleep.
    if (inputs != w.lastInputs || wheel.motorTorque != 0.f) chassis.activate(true);
    w.lastInputs = inputs;

    if (!ray.hasHit()) {
      w.suspensionLength = travel;
      if (w.along) w.along->clear();
      if (w.across) w.across->clear();
      continue;
    }
    const float distance = ray.m_closestHitFraction * reach;
    const Vec3 point = toVec(ray.m_hitPointWorld);
    Vec3 normal = toVec(ray.m_hitNormalWorld);
    normal = glm::length(normal) > 1e-6f ? glm::normalize(normal) : up;
    const btRigidBody* hitBody = btRigidBody::upcast(ray.m_collisionObject);
    // Static and kinematic objects have no inverse mass. They take no reaction force, and the rows
    // use Bullet's shared fixed body in their place.
    btRigidBody* ground = hitBody && hitBody->getInvMass() > 0.f ? const_cast<btRigidBody*>(hitBody) : nullptr;
    Collider* groundCollider = colliderOf(ray.m_collisionObject, ray.part);

    // Suspension: spring on the compression, damper on its speed.
    const float compression = reach - distance;
    // With travel 0.3 and radius 0.4 the reach is 0.7; ground at 0.6 gives compression 0.1 and
    // length 0.2. Ground nearer than the radius holds the length at 0 while the compression, and
    // so the spring force, goes on growing.
    w.suspensionLength = std::max(0.f, distance - radius);
    const btVector3 chassisPoint = chassis.getVelocityInLocalPoint(toBt(attach) - chassis.getCenterOfMassPosition());
    btVector3 groundPoint(0, 0, 0);
    if (ground) groundPoint = ground->getVelocityInLocalPoint(toBt(point) - ground->getCenterOfMassPosition());
    const Vec3 relative = toVec(chassisPoint - groundPoint);
    // Positive while the chassis sinks toward the ground.
    const float closing = -glm::dot(relative, up);
    // The suspension can push but not pull: spring 30000 at 0.1 gives 3000, and damper 2000 on a
    // rebound of 2 takes away 4000, so the load is 0 instead of -1000.
    const float load = std::max(0.f, wheel.spring * compression + wheel.damper * closing);
    // The ground pushes back along its normal: a body tilted on its springs over level ground is
    // held up, not shoved along; what keeps it in place across the ground is the tyre's grip.
    chassis.applyForce(toBt(normal * load), toBt(attach) - chassis.getCenterOfMassPosition());
    if (ground) ground->applyForce(toBt(-normal * load), toBt(point) - ground->getCenterOfMassPosition());

    // The tyre's frame on the ground.
    const Vec3 steered = angleAxis(wheel.steerAngle, up) * node.forward();
    // Laid flat on the ground so that drive and brake act along the surface. If steering points
    // along the normal nothing is left, and the node's forward is used.
    Vec3 forward = steered - normal * glm::dot(steered, normal);
    forward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::normalize(node.forward());
    const Vec3 sideways = glm::normalize(glm::cross(normal, forward));

    const float groundFriction = groundCollider ? std::max(0.f, groundCollider->friction.value()) : 0.6f;
    // Grip is an impulse for the whole step: load 4000, ground friction 0.8, wheel friction 1 and
    // dt 0.02 give 64.
    const float gripAlong = std::max(0.f, wheel.forwardFriction) * groundFriction * load * dt;
    const float gripAcross = std::max(0.f, wheel.sidewaysFriction) * groundFriction * load * dt;
    // Brake and drive as impulses over the step, held within the grip. The brake is compared, not
    // divided, so the largest float stays finite.
    const float brakeTorque = std::max(0.f, wheel.brakeTorque);
    const float brakeImpulse = brakeTorque * dt >= gripAlong * radius ? gripAlong : brakeTorque * dt / radius;
    // Torque over radius is force: 100 at radius 0.4 over 0.02 is an impulse of 5, well inside a
    // grip of 64.
    const float driveImpulse = std::clamp(wheel.motorTorque * dt / radius, -gripAlong, gripAlong);
    w.brakeImpulse = brakeImpulse;
    w.frictionImpulse = gripAlong;

    btRigidBody& groundRb = ground ? *ground : btTypedConstraint::getFixedBody();
    // A row is tied to its two bodies, so rolling onto another dynamic body needs new ones. Going
    // from one static object to another does not, as both use the fixed body.
    if (w.groundBody != &groundRb || !w.along) {
      destroyRows(w);
      w.along = std::make_unique<TireRow>(chassis, groundRb);
      w.across = std::make_unique<TireRow>(chassis, groundRb);
      dynamics->addConstraint(w.along.get(), false);
      dynamics->addConstraint(w.across.get(), false);
      w.groundBody = &groundRb;
    }
    // The bounds above hold over the whole step; the solver steps it in parts.
    const btVector3 contact = toBt(point);
    const float perPart = 1.f / PhysicsWorld::kSubSteps;
    // Drive shifts the allowed range and brake widens it: drive 5 with brake 2 allows 3 to 7,
    // before the split over the parts. With neither, the range is zero and the wheel rolls freely.
    w.along->set(contact, toBt(forward), std::max(driveImpulse - brakeImpulse, -gripAlong) * perPart,
                 std::min(driveImpulse + brakeImpulse, gripAlong) * perPart);
    w.across->set(contact, toBt(sideways), -gripAcross * perPart, gripAcross * perPart);

    w.grounded = true;
    w.hit.point = point;
    w.hit.normal = normal;
    w.hit.forwardDir = forward;
    w.hit.sidewaysDir = sideways;
    w.hit.force = load;
    w.hit.collider = groundCollider;
  }
}

// Runs after the solver, since the spin follows from the impulse the tyre really passed on and the
// chassis speed that resulted.
void PhysicsWorld::Impl::finishWheels(float dt) {
  for (auto& wp : wheels) {
    WheelRecord& w = *wp;
    PhysicsWheel& wheel = *w.wheel;
    const float scale = std::abs(wheel.transform().lossyScale().y);
    const float radius = std::max(1e-3f, wheel.radius * scale);
    // Half of mass times radius squared, a solid disc, kept above zero for the divisions below.
    const float inertia = std::max(1e-3f, 0.5f * std::max(wheel.mass, 1e-3f) * radius * radius);
    const float motor = wheel.motorTorque;
    const float brake = std::max(0.f, wheel.brakeTorque);
    float omega = w.omega;
    if (w.grounded && w.owner) {
      btRigidBody& chassis = *w.owner->rb;
      const btVector3 contact = toBt(w.hit.point);
      btVector3 v = chassis.getVelocityInLocalPoint(contact - chassis.getCenterOfMassPosition());
      // On a moving body the tyre's speed is measured against that ground.
      if (w.groundBody && w.groundBody->getInvMass() > 0.f)
        v -= w.groundBody->getVelocityInLocalPoint(contact - w.groundBody->getCenterOfMassPosition());
      const float along = glm::dot(toVec(v), w.hit.forwardDir);
      const float across = glm::dot(toVec(v), w.hit.sidewaysDir);
      const float applied = w.along ? w.along->impulse() : 0.f;
      // The impulse is the sum over all parts, so it is compared with the grip of the whole step.
      // The small margin lets a sum that falls just short through rounding count as sliding.
      const bool sliding = w.frictionImpulse > 0.f && std::abs(applied) >= w.frictionImpulse * 0.999f;
      if (!sliding) {
        // Without sliding the tyre rolls: 8 along at radius 0.4 is 20 rad/s.
        omega = along / radius;
      } else if (brake * dt >= w.frictionImpulse * radius) {
        omega = 0.f;  // locked by the brake, skidding
      } else {
        // Spinning under more torque than the grip passes on.
        const float grip = applied / dt * radius;
        // Torque beyond what the grip passes on spins the wheel up: motor 600 against 400 with
        // inertia 1 adds 4 rad/s in 0.02.
        omega += (motor - grip) / inertia * dt;
        // A driven wheel that slides does not turn slower, in its drive direction, than it would
        // when rolling.
        if (motor > 0.f) omega = std::max(omega, along / radius);
        if (motor < 0.f) omega = std::min(omega, along / radius);
      }
      // At least 1, so slip stays finite near standstill. At 10 along, 30 rad/s and radius 0.4,
      // forward slip is (12 - 10) / 10 = 0.2.
      const float reference = std::max(std::abs(along), 1.f);
      w.hit.forwardSlip = (omega * radius - along) / reference;
      w.hit.sidewaysSlip = across / reference;
    } else {
      omega += motor / inertia * dt;
      // The brake and the bearings slow it, never past standing still.
      const float slowing = brake * dt + std::max(0.f, wheel.dampingRate) * std::abs(omega) * dt;
      // Both sides are angular momentum. With inertia 1, a slowing of 2 takes 5 rad/s to 3 but
      // stops 1.5 dead, where subtracting would turn the wheel backwards.
      if (slowing >= std::abs(omega) * inertia)
        omega = 0.f;
      else
        omega -= std::copysign(slowing / inertia, omega);
    }
    constexpr float kMaxOmega = 1000.f;  // rad/s: a wheel spun by a motor in the air stays finite
    w.omega = std::clamp(omega, -kMaxOmega, kMaxOmega);
    w.spin = wrap(w.spin + glm::degrees(w.omega) * dt, 360.f);
  }
}

}  // namespace ly
