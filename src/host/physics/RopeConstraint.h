#pragma once
// The hook's rope: keeps a point of body A within `length` of a point of body B and only ever
// pulls, so the hook swings as a pendulum of the rope's length. Angular axes of A's joint frame can
// be locked against B as well. At a length of zero it holds the two points together.
// It can also hold A's joint Y axis upright, so that A and whatever is fixed to it hang level and
// swing as one pendulum of the rope's length, and damp that swing relative to the rope's top.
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
  void setHangUpright(bool upright) { hangUpright_ = upright; }
  // `rate` in 1/s of the swing speed; `mass` is the mass that hangs on the rope, kg, which also sets
  // how hard the upright hold may turn it.
  void setSwingDamping(btScalar rate, btScalar mass) {
    swingDamping_ = rate < 0 ? 0 : rate;
    hangingMass_ = mass < 0 ? 0 : mass;
  }

  void getInfo1(btConstraintInfo1* info) override;
  void getInfo2(btConstraintInfo2* info) override;
  void setParam(int, btScalar, int) override {}
  btScalar getParam(int, int) const override { return 0; }

 private:
  // Below this length the rope is taken as a pin joint: the direction of a zero-length rope is
  // undefined.
  static constexpr btScalar kPinLength = btScalar(0.005);
  // Within this of its length the rope counts as taut: it carries the load, so it damps its swing.
  static constexpr btScalar kTautSlack = btScalar(0.02);
  bool taut(btScalar distance) const { return length_ >= kPinLength && distance > length_ - kTautSlack; }
  // From B's point to A's, in world axes, with the points' offsets from the bodies' centres.
  btVector3 separation(btVector3& ra, btVector3& rb) const;
  // The speed of A's point across the rope relative to B's point, m/s.
  btVector3 swingVelocity(const btVector3& ra, const btVector3& rb, const btVector3& alongRope) const;
  btVector3 pivotInA_, pivotInB_;
  btQuaternion zero_;
  btMatrix3x3 frame_;
  btScalar length_ = 0;
  bool lockedAngular_[3] = {false, false, false};
  bool hangUpright_ = false;
  btScalar swingDamping_ = 0, hangingMass_ = 0;
};

}  // namespace ly::physics_detail
