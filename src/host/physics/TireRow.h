#pragma once
// One row of tyre grip between a vehicle body and the ground under a wheel: it keeps the contact
// point from sliding along one direction, with an impulse held within bounds (the friction the
// load allows, and what the drive and brake torques can pass). A wheel has two, along and across.
#include <btBulletDynamicsCommon.h>

namespace ly::physics_detail {

class TireRow : public btTypedConstraint {
 public:
  TireRow(btRigidBody& vehicle, btRigidBody& ground);

  // Active for the next step with these values: world contact point and direction, and the bounds
  // of the impulse in each solver part of the step. The point and the direction ride with the
  // vehicle from part to part, as the tyre does.
  void set(const btVector3& point, const btVector3& direction, btScalar lowerImpulse, btScalar upperImpulse);
  void clear();
  bool active() const { return active_; }
  // Adds what the last solver part applied; impulse() is the sum since the row was set.
  void collectImpulse();
  btScalar impulse() const { return impulse_; }

  void getInfo1(btConstraintInfo1* info) override;
  void getInfo2(btConstraintInfo2* info) override;
  void setParam(int, btScalar, int) override {}
  btScalar getParam(int, int) const override { return 0; }

 private:
  btVector3 localPoint_{0, 0, 0}, localDirection_{0, 0, 1};  // in the vehicle's frame
  btScalar lower_ = 0, upper_ = 0;
  btScalar impulse_ = 0;
  bool active_ = false;
};

}  // namespace ly::physics_detail
