/*
 * Feeds Bullet's solver a single velocity row. set() arms it for a step, the solver reads it
 * through getInfo1 and getInfo2, and collectImpulse() has to run after each part or that part's
 * impulse is missing from the sum.
 */
#include "host/physics/TireRow.h"

namespace ly::physics_detail {

TireRow::TireRow(btRigidBody& vehicle, btRigidBody& ground) : btTypedConstraint(D6_CONSTRAINT_TYPE, vehicle, ground) {}

void TireRow::set(const btVector3& point, const btVector3& direction, btScalar lowerImpulse, btScalar upperImpulse) {
  const btTransform& vehicle = m_rbA.getCenterOfMassTransform();
  localPoint_ = vehicle.invXform(point);
  // A rotation's transpose is its inverse; a direction takes no translation.
  localDirection_ = vehicle.getBasis().transpose() * direction;
  lower_ = lowerImpulse;
  upper_ = upperImpulse;
  impulse_ = 0;
  active_ = true;
}

void TireRow::clear() {
  active_ = false;
  impulse_ = 0;
}

void TireRow::collectImpulse() {
  if (active_) impulse_ += getAppliedImpulse();
}

void TireRow::getInfo1(btConstraintInfo1* info) {
  info->m_numConstraintRows = active_ ? 1 : 0;
  // An armed row removes one of the six degrees of freedom.
  info->nub = active_ ? 5 : 6;
}

void TireRow::getInfo2(btConstraintInfo2* info) {
  const btTransform& vehicle = m_rbA.getCenterOfMassTransform();
  const btVector3 point = vehicle * localPoint_;
  const btVector3 direction = vehicle.getBasis() * localDirection_;
  const btVector3 ra = point - m_rbA.getCenterOfMassPosition();
  const btVector3 rb = point - m_rbB.getCenterOfMassPosition();
  const btVector3 angularA = ra.cross(direction), angularB = rb.cross(direction);
  for (int i = 0; i < 3; ++i) {
    info->m_J1linearAxis[i] = direction[i];
    info->m_J1angularAxis[i] = angularA[i];
    info->m_J2linearAxis[i] = -direction[i];
    info->m_J2angularAxis[i] = -angularB[i];
  }
  // The target sliding speed is zero with no position term, so slip that has already happened is
  // not pulled back.
  info->m_constraintError[0] = 0;
  info->m_lowerLimit[0] = lower_;
  info->m_upperLimit[0] = upper_;
}

}  // namespace ly::physics_detail
