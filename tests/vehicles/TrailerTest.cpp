#include <gtest/gtest.h>

#include "vehicles/TrailerRig.h"

namespace ly {
namespace {

void expectNear(Vec3 actual, Vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The joint, the stand and the wheels' torque as each state has them.
void expectCouplingState(const TrailerRig& rig, bool coupled) {
  EXPECT_EQ(rig.coupled(), coupled);
  EXPECT_EQ(rig.joint->connectedBody.get(), coupled ? rig.truckBody : nullptr);
  expectNear(rig.stand->transform().localPosition(), coupled ? TrailerRig::kStandUp : TrailerRig::kStandDown, 1e-6f);
  EXPECT_FLOAT_EQ(rig.trailer->motorTrailer, coupled ? 0.01f : 0.f);
}

TEST(TrailerTest, TheCouplingKeyCouplesOnlyWhileThePointsMeetAndTheEngineRuns) {
  struct Case {
    const char* label;
    float gap;  // m between the fifth wheel's point and the kingpin
    bool engine;
    bool iconBefore;
    bool coupledAfter;
  } cases[] = {
      {"points 3 cm apart, engine running", 0.03f, true, true, true},
      {"points 9 cm apart, engine running", 0.09f, true, true, true},
      {"points 10 cm apart", 0.1f, true, false, false},
      {"points half a metre apart", 0.5f, true, false, false},
      {"engine off, points meet", 0.03f, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TrailerRig rig;
    rig.engine(c.engine);
    rig.frames(40);
    rig.placeFifthWheel(c.gap);
    rig.frames(1);
    EXPECT_EQ(rig.icon->enabled(), c.iconBefore);
    EXPECT_EQ(rig.trailer->onKey, c.iconBefore);
    rig.tap(kCouplingKey);
    expectCouplingState(rig, c.coupledAfter);
    EXPECT_EQ(rig.sound->oneShotsPlaying(), c.coupledAfter ? 1 : 0);
    // The hint shows only while coupling is possible: never while coupled, still with the engine off.
    EXPECT_EQ(rig.icon->enabled(), !c.coupledAfter && c.iconBefore);
  }
}

TEST(TrailerTest, TheCouplingKeyUncouplesAtAnyDistanceButOnlyWithTheEngineRunning) {
  struct Case {
    const char* label;
    float gap;
    bool engine;
    bool coupledAfter;
  } cases[] = {
      {"fifth wheel 5 m off, engine running", 5.f, true, false},
      {"points still meeting, engine running", 0.03f, true, false},
      {"engine stopped", 0.03f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TrailerRig rig;
    rig.couple();
    ASSERT_TRUE(rig.coupled());
    rig.placeFifthWheel(c.gap);
    rig.engine(c.engine);
    rig.frames(1);
    rig.tap(kCouplingKey);
    expectCouplingState(rig, c.coupledAfter);
    EXPECT_EQ(rig.sound->oneShotsPlaying(), c.coupledAfter ? 1 : 2);
  }
}

TEST(TrailerTest, TheHandlersCoupleAndUncoupleWithoutTouchingTheCoupledFlag) {
  TrailerRig rig;
  rig.frames(1);
  rig.trailer->JointTrailerTruckON();
  EXPECT_EQ(rig.joint->connectedBody.get(), rig.truckBody);
  EXPECT_TRUE(rig.trailer->key_joinTrailer_Bool);
  rig.trailer->JointTrailerTruckOFF();
  EXPECT_EQ(rig.joint->connectedBody.get(), nullptr);
  EXPECT_TRUE(rig.trailer->key_joinTrailer_Bool);
}

TEST(TrailerTest, OnlyGroundedWheelsGetTheCoupledTrickleOfTorqueAndNoBrakeIsWritten) {
  TrailerRig rig;
  // The second wheel's mount sits too high for its travel to reach the ground.
  rig.wheels[1]->center = {0.f, 1.5f, 0.f};
  rig.wheels[0]->brakeTorque = 123.f;
  rig.frames(2);
  EXPECT_FLOAT_EQ(rig.wheels[0]->motorTorque, 0.f);
  rig.couple();
  rig.frames(2);
  ASSERT_TRUE(rig.wheels[0]->isGrounded());
  ASSERT_FALSE(rig.wheels[1]->isGrounded());
  EXPECT_FLOAT_EQ(rig.wheels[0]->motorTorque, 0.01f);
  EXPECT_FLOAT_EQ(rig.wheels[1]->motorTorque, 0.f);
  EXPECT_FLOAT_EQ(rig.wheels[0]->brakeTorque, 123.f);
}

TEST(TrailerTest, WheelModelsSitOnTheGroundOrHangAtTheFullTravel) {
  TrailerRig rig;
  rig.wheels[1]->center = {0.f, 1.5f, 0.f};
  rig.frames(60);
  // On the ground: the model's centre a radius above where the ray meets it, under the mount.
  const Transform& grounded = rig.wheels[0]->transform();
  const Vec3 onGround = rig.models[0]->position();
  EXPECT_NEAR(onGround.y, TrailerRig::kWheelRadius, 0.01f);
  EXPECT_NEAR(onGround.x, grounded.position().x, 0.01f);
  // In the air: the full suspension travel below the wheel's centre.
  const Transform& hanging = rig.wheels[1]->transform();
  const Vec3 centre = hanging.transformPoint(rig.wheels[1]->center);
  expectNear(rig.models[1]->position(), centre - hanging.up() * TrailerRig::kSuspension, 1e-4f);
  // Both turn with their wheel objects (still here, so no spin yet).
  EXPECT_LT(angleBetween(rig.models[1]->up(), hanging.up()), 0.5f);
}

TEST(TrailerTest, TheCentreOfMassIsTheNodesPositionTimesTheTrailersScale) {
  TrailerRig rig;
  rig.trailerObject->transform().setLocalScale({2.f, 0.5f, 1.f});
  rig.frames(1);
  EXPECT_TRUE(rig.trailerBody->customCenterOfMass.value());
  expectNear(rig.trailerBody->centerOfMass.value(), Vec3(0.f, -0.1f, 0.5f), 1e-6f);
}

}  // namespace
}  // namespace ly
