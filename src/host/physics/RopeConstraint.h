#pragma once
// The hook's rope: keeps a point of body A within `length` of a point of body B and only ever
// pulls, so the hook swings as a pendulum of the rope's length. Angular axes of A's joint frame can
// be locked against B as well. At a length of zero it holds the two points together.
#include <btBulletDynamicsCommon.h>

namespace ly::physics_detail {

class RopeConstraint : public btTypedConstraint {
 public:
  // pivots in each body's frame; `zero` is A's rotation relative to B at the joint's zero and
  // `frame` the joint axes in A's frame.
  RopeConstraint(btRigidBody& a, btRigidBody& b, const btVector3& pivotInA, const btVector3& pivotInB,
                 const btQuaternion& zero, const btMatrix3x3& frame);

  void setLength(btScalar length) { length_ = length < 0 ? 0 : length; }
  btScalar length() const { return length_; }
  void lockAngular(int axis, bool locked) { lockedAngular_[axis] = locked; }

  void getInfo1(btConstraintInfo1* info) override;
  void getInfo2(btConstraintInfo2* info) override;
  void setParam(int, btScalar, int) override {}
  btScalar getParam(int, int) const override { return 0; }

 private:
  // Below this length the rope is taken as a pin joint: the direction of a zero-length rope is
  // undefined.
  static constexpr btScalar kPinLength = btScalar(0.005);
  btVector3 pivotInA_, pivotInB_;
  btQuaternion zero_;
  btMatrix3x3 frame_;
  btScalar length_ = 0;
  bool lockedAngular_[3] = {false, false, false};
};

}  // namespace ly::physics_detail
