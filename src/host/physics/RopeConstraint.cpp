#include "host/physics/RopeConstraint.h"

namespace ly::physics_detail {

RopeConstraint::RopeConstraint(btRigidBody& a, btRigidBody& b, const btVector3& pivotInA, const btVector3& pivotInB,
                               const btQuaternion& zero, const btMatrix3x3& frame)
    : btTypedConstraint(D6_CONSTRAINT_TYPE, a, b), pivotInA_(pivotInA), pivotInB_(pivotInB), zero_(zero), frame_(frame) {}

namespace {
// Below this swing speed the damper has no direction to act in.
constexpr btScalar kStillSwing = btScalar(1e-4);
// The upright hold is as strong as the hanging weight a metre off its line: it keeps a load level
// but gives way when the hook is driven into something, so it is turned aside, not rammed through.
constexpr btScalar kRightingArm = btScalar(1);
}  // namespace

btVector3 RopeConstraint::separation(btVector3& ra, btVector3& rb) const {
  const btTransform& ta = m_rbA.getCenterOfMassTransform();
  const btTransform& tb = m_rbB.getCenterOfMassTransform();
  ra = ta.getBasis() * pivotInA_;
  rb = tb.getBasis() * pivotInB_;
  return (ta.getOrigin() + ra) - (tb.getOrigin() + rb);
}

btVector3 RopeConstraint::swingVelocity(const btVector3& ra, const btVector3& rb, const btVector3& alongRope) const {
  const btVector3 relative = m_rbA.getVelocityInLocalPoint(ra) - m_rbB.getVelocityInLocalPoint(rb);
  return relative - alongRope * relative.dot(alongRope);
}

void RopeConstraint::getInfo1(btConstraintInfo1* info) {
  btVector3 ra, rb;
  const btVector3 apart = separation(ra, rb);
  const btScalar distance = apart.length();
  int rows = length_ < kPinLength ? 3 : 1;
  for (bool locked : lockedAngular_) rows += locked ? 1 : 0;
  if (hangUpright_) rows += 2;
  if (taut(distance) && distance > SIMD_EPSILON && swingDamping_ > 0 && hangingMass_ > 0 &&
      swingVelocity(ra, rb, apart / distance).length() > kStillSwing)
    rows += 1;
  info->m_numConstraintRows = rows;
  info->nub = 6 - rows;
}

void RopeConstraint::getInfo2(btConstraintInfo2* info) {
  const btTransform& ta = m_rbA.getCenterOfMassTransform();
  const btTransform& tb = m_rbB.getCenterOfMassTransform();
  btVector3 ra, rb;
  const btVector3 apart = separation(ra, rb);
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

  const btScalar distance = apart.length();
  if (length_ < kPinLength) {
    for (int axis = 0; axis < 3; ++axis, ++row) {
      btVector3 n(0, 0, 0);
      n[axis] = 1;
      linearRow(n);
      info->m_constraintError[row * skip] = -k * apart[axis];
    }
  } else {
    // Along the rope, pointing from B's point to A's. The target separating speed lets a slack rope
    // close to its length in one step (so a falling hook meets the rope's end without a jolt) and
    // pulls back what is past it.
    const btVector3 n = distance > SIMD_EPSILON ? apart / distance : btVector3(0, -1, 0);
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

  if (hangUpright_) {
    // A's joint Y axis is held to the world's up about both level axes, against the world rather
    // than B: the load stays level while it swings, and its centre swings on the rope's length.
    const btVector3 worldUp(0, 1, 0);
    const btVector3 jointUp = ta.getBasis() * frame_.getColumn(1);
    const btVector3 misalignment = jointUp.cross(worldUp);  // the turn that stands the axis up
    for (const btVector3& e : {btVector3(1, 0, 0), btVector3(0, 0, 1)}) {
      for (int i = 0; i < 3; ++i) {
        info->m_J1angularAxis[row * skip + i] = e[i];
        info->m_J2angularAxis[row * skip + i] = 0;
      }
      info->m_constraintError[row * skip] = k * misalignment.dot(e);
      const btScalar most = hangingMass_ * btScalar(9.81) * kRightingArm / info->fps;
      info->m_lowerLimit[row * skip] = -most;
      info->m_upperLimit[row * skip] = most;
      ++row;
    }
  }

  if (!taut(distance) || distance <= SIMD_EPSILON) return;
  const btVector3 up = -apart / distance;  // from A's point up the rope to B's
  const btVector3 swing = swingVelocity(ra, rb, up);
  const btScalar swingSpeed = swing.length();
  if (swingDamping_ > 0 && hangingMass_ > 0 && swingSpeed > kStillSwing) {
    // A damper across the rope: it slows the swing by `swingDamping_` of its speed a second, and as
    // a bounded push it can stop a swing but never throw it back.
    linearRow(swing / swingSpeed);
    const btScalar most = swingDamping_ * hangingMass_ * swingSpeed / info->fps;
    info->m_constraintError[row * skip] = 0;
    info->m_lowerLimit[row * skip] = -most;
    info->m_upperLimit[row * skip] = most;
    ++row;
  }
}

}  // namespace ly::physics_detail
