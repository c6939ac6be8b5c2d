#pragma once
// One row of tyre grip between a vehicle body and the ground under a wheel: it keeps the contact
// point from sliding along one direction, with an impulse held within bounds (the friction the
// load allows, and what the drive and brake torques can pass). A wheel has two, along and across.
#include <btBulletDynamicsCommon.h>

namespace ly::physics_detail {

class TireRow : public btTypedConstraint {
 public:
  TireRow(btRigidBody& vehicle, btRigidBody& ground);

  // Active for the next step with these values; world contact point and direction.
  void set(const btVector3& point, const btVector3& direction, btScalar lowerImpulse, btScalar upperImpulse);
  void clear() { active_ = false; }
  bool active() const { return active_; }

  void getInfo1(btConstraintInfo1* info) override;
  void getInfo2(btConstraintInfo2* info) override;
  void setParam(int, btScalar, int) override {}
  btScalar getParam(int, int) const override { return 0; }

 private:
  btVector3 point_{0, 0, 0}, direction_{0, 0, 1};
  btScalar lower_ = 0, upper_ = 0;
  bool active_ = false;
};

}  // namespace ly::physics_detail
