#include "host/physics/RopeConstraint.h"

namespace ly::physics_detail {

RopeConstraint::RopeConstraint(btRigidBody& a, btRigidBody& b, const btVector3& pivotInA, const btVector3& pivotInB,
                               const btQuaternion& zero, const btMatrix3x3& frame)
    : btTypedConstraint(D6_CONSTRAINT_TYPE, a, b), pivotInA_(pivotInA), pivotInB_(pivotInB), zero_(zero), frame_(frame) {}

void RopeConstraint::getInfo1(btConstraintInfo1* info) {
  int rows = length_ < kPinLength ? 3 : 1;
  for (bool locked : lockedAngular_) rows += locked ? 1 : 0;
  info->m_numConstraintRows = rows;
  info->nub = 6 - rows;
}

void RopeConstraint::getInfo2(btConstraintInfo2* info) {
  const btTransform& ta = m_rbA.getCenterOfMassTransform();
  const btTransform& tb = m_rbB.getCenterOfMassTransform();
  const btVector3 ra = ta.getBasis() * pivotInA_;
  const btVector3 rb = tb.getBasis() * pivotInB_;
  const btVector3 separation = (ta.getOrigin() + ra) - (tb.getOrigin() + rb);
  const btScalar k = info->fps * info->erp;
  const int skip = info->rowskip;
  int row = 0;
  auto linearRow = [&](const btVector3& n) {
    btVector3 angularA = ra.cross(n), angularB = rb.cross(n);
    for (int i = 0; i < 3; ++i) {
      info->m_J1linearAxis[row * skip + i] = n[i];
      info->m_J1angularAxis[row * skip + i] = angularA[i];
      info->m_J2linearAxis[row * skip + i] = -n[i];
      info->m_J2angularAxis[row * skip + i] = -angularB[i];
    }
  };

  const btScalar distance = separation.length();
  if (length_ < kPinLength) {
    for (int axis = 0; axis < 3; ++axis, ++row) {
      btVector3 n(0, 0, 0);
      n[axis] = 1;
      linearRow(n);
      info->m_constraintError[row * skip] = -k * separation[axis];
    }
  } else {
    // Along the rope, pointing from B's point to A's. The target separating speed lets a slack rope
    // close to its length in one step (so a falling hook meets the rope's end without a jolt) and
    // pulls back what is past it.
    const btVector3 n = distance > SIMD_EPSILON ? separation / distance : btVector3(0, -1, 0);
    linearRow(n);
    const btScalar gap = length_ - distance;
    info->m_constraintError[row * skip] = gap >= 0 ? gap * info->fps : gap * k;
    info->m_lowerLimit[row * skip] = -SIMD_INFINITY;
    info->m_upperLimit[row * skip] = 0;  // pulls only
    ++row;
  }

  // Rotation of A away from its zero against B, as a small rotation vector in world axes.
  btQuaternion error = ta.getRotation() * (tb.getRotation() * zero_).inverse();
  if (error.w() < 0) error = -error;
  const btVector3 rotationVector = btVector3(error.x(), error.y(), error.z()) * 2;
  for (int axis = 0; axis < 3; ++axis) {
    if (!lockedAngular_[axis]) continue;
    const btVector3 worldAxis = ta.getBasis() * frame_.getColumn(axis);
    for (int i = 0; i < 3; ++i) {
      info->m_J1angularAxis[row * skip + i] = worldAxis[i];
      info->m_J2angularAxis[row * skip + i] = -worldAxis[i];
    }
    info->m_constraintError[row * skip] = -k * rotationVector.dot(worldAxis);
    ++row;
  }
}

}  // namespace ly::physics_detail
