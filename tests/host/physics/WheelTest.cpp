/*
 * Drives a four-wheeled test car and compares its motion with figures worked out by hand from a
 * mass of 1500 kg and a wheel radius of 0.4 m. Tests place the car with its root at y = 0.7 and
 * mostly let it settle on its springs before they apply torque, steering or brakes, or take a
 * reference position. Tests that loop over cases clear the world each time, so floor and car are
 * built anew.
 */
#include <cmath>
#include <limits>

#include "PhysicsFixture.h"
#include "support/physics/TestScenes.h"

namespace ly {
namespace {

class WheelTest : public PhysicsTest {
 protected:
  test::TestCar car() { return test::buildTestCar(world, {0.f, 0.7f, 0.f}); }
  // Signed: it turns negative when the car rolls backward.
  static float forwardSpeed(const test::TestCar& c) { return glm::dot(c.body->velocity(), c.root->transform().forward()); }
  static bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
};

TEST_F(WheelTest, ParkedCarComesToRest) {
  floor();
  test::TestCar c = car();
  stepSeconds(5.f);
  EXPECT_LT(glm::length(c.body->velocity()), 0.01f);
  for (PhysicsWheel* w : c.wheels) {
    WheelHit hit;
    ASSERT_TRUE(w->getGroundHit(hit));
    // Each wheel should carry a quarter of the weight, 1500 × 9.81 / 4 ≈ 3679 N, give or take 15
    // %.
    EXPECT_NEAR(hit.force, 1500.f * 9.81f / 4.f, 0.15f * 1500.f * 9.81f / 4.f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);
    Vec3 p;
    Quat q;
    w->getWorldPose(p, q);
    EXPECT_NEAR(p.y, 0.4f, 1e-3f);  // the wheel's centre one radius above the ground
  }
}

TEST_F(WheelTest, DrivenWheelsAccelerateAsTorqueRadiusAndMassPredict) {
  floor();
  test::TestCar c = car();
  stepSeconds(1.f);
  for (int i = 0; i < 2; ++i) c.rear(i).motorTorque = 400.f;
  const float v0 = forwardSpeed(c);
  stepSeconds(3.f);
  const float measured = (forwardSpeed(c) - v0) / 3.f;
  // Two driven wheels each push with 400 / 0.4 = 1000 N, and 2000 N on 1500 kg gives about 1.33
  // m/s².
  const float predicted = 2.f * 400.f / 0.4f / 1500.f;
  EXPECT_NEAR(measured, predicted, 0.15f * predicted);
  // Rolling, the wheel turns with the ground.
  const float rpm = forwardSpeed(c) / 0.4f * 60.f / (2.f * glm::pi<float>());
  EXPECT_NEAR(c.rear(0).rpm(), rpm, 0.05f * rpm);
  EXPECT_NEAR(c.front(0).rpm(), rpm, 0.05f * rpm);
}

TEST_F(WheelTest, SteeredCarTurns) {
  floor();
  test::TestCar c = car();
  stepSeconds(1.f);
  for (int i = 0; i < 2; ++i) {
    c.rear(i).motorTorque = 400.f;
    c.front(i).steerAngle = 20.f;
  }
  stepSeconds(3.f);
  // Positive steer turns right: toward +X while driving along +Z.
  EXPECT_GT(c.root->transform().position().x, 0.5f);
  EXPECT_GT(c.root->transform().forward().x, 0.2f);
}

TEST_F(WheelTest, BrakesStopTheCar) {
  struct Case {
    const char* label;
    float torque;
    bool allWheels;
  };
  const Case cases[] = {
      {"2000 N·m on every wheel", 2000.f, true},
      {"hand brake of the largest float on the rear", std::numeric_limits<float>::max(), false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    world.clear();
    floor();
    test::TestCar c = car();
    stepSeconds(0.5f);
    c.body->setVelocity(c.root->transform().forward() * 10.f);
    // A tenth of a second for the wheels to take up the new speed before the brakes bite.
    step(5);
    for (int i = 0; i < 4; ++i)
      if (k.allWheels || i >= 2) c.wheels[i]->brakeTorque = k.torque;
    int steps = 0;
    // The cap of 1000 steps is 20 s, so a car that never stops leaves the loop and fails the 5 s
    // check below.
    while (forwardSpeed(c) > 0.01f && steps < 1000) {
      step();
      ++steps;
      // Checked inside the loop because a NaN speed compares false with 0.01 and would otherwise
      // end it looking like a stop.
      ASSERT_TRUE(finite(c.body->velocity()) && finite(c.root->transform().position()));
      ASSERT_TRUE(std::isfinite(c.rear(0).rpm()));
    }
    EXPECT_LT(steps * kStep, 5.f);
    if (!k.allWheels) {
      WheelHit hit;
      c.rear(0).getGroundHit(hit);
      EXPECT_TRUE(std::isfinite(hit.forwardSlip));
    }
    // One more second under the brakes shows that the car stays stopped and isn't pushed back or
    // set creeping.
    stepSeconds(1.f);
    EXPECT_LT(glm::length(c.body->velocity()), 0.05f);
    EXPECT_NEAR(c.rear(0).rpm(), 0.f, 1e-3f);
  }
}

TEST_F(WheelTest, BrakedCarStandsOnATenPercentSlope) {
  GameObject& slope = world.createObject("Slope");
  slope.addComponent<GroundPlane>();
  // A slope of 0.1 is about 5.7 degrees. Turning about the right axis tilts the ground along the
  // car's length, so the brakes have to hold it, not sideways grip.
  slope.transform().setRotation(angleAxis(glm::degrees(std::atan(0.1f)), kRight));
  test::TestCar c = car();
  c.root->transform().setRotation(slope.transform().rotation());
  for (PhysicsWheel* w : c.wheels) w->brakeTorque = 3000.f;
  stepSeconds(2.f);
  const Vec3 parked = c.root->transform().position();
  stepSeconds(10.f);
  EXPECT_LT(glm::length(c.root->transform().position() - parked), 0.01f);
}

// Spring forces that followed a tilted body would have a horizontal part, which could slowly roll
// a car without brakes. Once settled, it may drift less than 1 cm in a minute.
TEST_F(WheelTest, AnUnbrakedCarSittingTiltedOnItsSpringsStaysPutOnLevelGround) {
  struct Case {
    const char* label;
    Vec3 centreOfMass;  // off the middle, so the body settles pitched or rolled on its springs
  } cases[] = {{"weight toward the back", {0.f, 0.f, -0.9f}}, {"weight to one side", {0.5f, 0.f, 0.f}},
               {"weight in the middle", {0.f, 0.f, 0.f}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    world.clear();
    floor();
    test::TestCar c = car();
    c.body->setCenterOfMass(k.centreOfMass);
    stepSeconds(3.f);
    const Vec3 settled = c.root->transform().position();
    stepSeconds(60.f);
    EXPECT_LT(glm::length(c.root->transform().position() - settled), 0.01f);
  }
}

TEST_F(WheelTest, WheelCentreSetAtRunTimeRaisesTheBody) {
  floor();
  test::TestCar c = car();
  stepSeconds(3.f);
  const float low = c.root->transform().position().y;
  // Moving the wheels 0.1 m down within the body lifts the body by as much, since they still stand
  // on the ground.
  for (PhysicsWheel* w : c.wheels) w->center.y -= 0.1f;
  stepSeconds(3.f);
  EXPECT_NEAR(c.root->transform().position().y, low + 0.1f, 0.01f);
}

TEST_F(WheelTest, WheelOffTheGroundReportsNoHitAndHangsAtFullTravel) {
  test::TestCar c = car();
  c.body->useGravity = false;
  step();
  WheelHit hit;
  EXPECT_FALSE(c.front(0).getGroundHit(hit));
  EXPECT_EQ(hit.normal, Vec3(0.f));
  Vec3 p;
  Quat q;
  c.front(0).getWorldPose(p, q);
  EXPECT_NEAR(p.y, 0.7f - 0.3f, 1e-4f);
  c.rear(0).motorTorque = 100.f;
  step(10);
  EXPECT_GT(c.rear(0).rpm(), 0.f);
}

}  // namespace
}  // namespace ly
