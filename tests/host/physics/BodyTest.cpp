#include "host/physics/CylinderCollider.h"
#include "PhysicsFixture.h"

namespace ly {
namespace {

class BodyTest : public PhysicsTest {};

// Semi-implicit Euler puts a falling body g·h²·n(n+1)/2 down after n solver steps of h: half a
// solver step ahead of ½gt². Each fixed step of 1/50 s is solved in parts, which keeps the drop
// after a second within 1% of ½gt².
TEST_F(BodyTest, FreeFallFollowsGravityAtTheFixedStep) {
  GameObject& ball = world.createObject("Ball");
  ball.transform().setPosition({0.f, 100.f, 0.f});
  ball.addComponent<SphereCollider>();
  ball.addComponent<RigidBody>();
  stepSeconds(1.f);
  const int n = 50 * PhysicsWorld::kSubSteps;
  const float h = kStep / PhysicsWorld::kSubSteps;
  const float drop = 100.f - ball.transform().position().y;
  const float stepwise = 9.81f * h * h * n * (n + 1) / 2.f;
  const float continuous = 0.5f * 9.81f * 1.f * 1.f;
  EXPECT_NEAR(drop, stepwise, 0.001f * stepwise);
  EXPECT_NEAR(drop, continuous, 0.01f * continuous);
  EXPECT_NEAR(body(ball).velocity().y, -9.81f, 0.01f * 9.81f);
}

TEST_F(BodyTest, GravityOffAndDragSlowTheBody) {
  GameObject& b = box("Box", {0.f, 10.f, 0.f}, Vec3(1.f), 1.f);
  body(b).useGravity = false;
  body(b).drag = 1.f;
  body(b).setVelocity({5.f, 0.f, 0.f});
  step(50);
  EXPECT_FLOAT_EQ(b.transform().position().y, 10.f);
  // 1/(1 + drag·step) per step.
  EXPECT_NEAR(body(b).velocity().x, 5.f * std::pow(1.f / 1.02f, 50.f), 1e-3f);
}

TEST_F(BodyTest, CodeThatMovesTheNodeMovesTheBodyAtOnce) {
  floor();
  GameObject& b = box("Box", {0.f, 0.5f, 0.f}, Vec3(1.f), 1.f);
  stepSeconds(0.5f);
  b.transform().setPosition({3.f, 0.5f, 2.f});
  step();
  EXPECT_NEAR(b.transform().position().x, 3.f, 1e-3f);
  EXPECT_NEAR(b.transform().position().z, 2.f, 1e-3f);
  RaycastHit hit;
  ASSERT_TRUE(physics().raycast({3.f, 5.f, 2.f}, -kUp, 10.f, hit));
  EXPECT_EQ(&hit.collider->gameObject(), &b);
}

TEST_F(BodyTest, KinematicChildRidesAlongWithTheBodyItsNodeHangsFrom) {
  // A stowed hook on a truck: its kinematic body stays with the truck the physics moves.
  floor();
  GameObject& truck = box("Truck", {0.f, 3.f, 0.f}, {2.f, 1.f, 4.f}, 100.f);
  GameObject& hook = world.createObject("Hook", &truck.transform());
  hook.transform().setLocalPosition({0.f, 1.f, 1.f});
  hook.addComponent<BoxCollider>().size = Vec3(0.4f);
  hook.addComponent<RigidBody>().isKinematic = true;
  stepSeconds(1.5f);
  ASSERT_NEAR(truck.transform().position().y, 0.5f, 0.02f) << "the truck has landed";
  RaycastHit hit;
  ASSERT_TRUE(physics().raycast({0.f, 5.f, 1.f}, -kUp, 10.f, hit));
  EXPECT_EQ(&hit.collider->gameObject(), &hook);
  EXPECT_NEAR(hit.point.y, truck.transform().position().y + 1.2f, 0.02f);
}

TEST_F(BodyTest, KinematicMoveCarriesWhatRestsOnIt) {
  GameObject& platform = box("Platform", {0.f, 0.f, 0.f}, {4.f, 0.2f, 4.f}, 1.f);
  body(platform).isKinematic = true;
  GameObject& cargo = box("Cargo", {0.f, 0.6f, 0.f}, Vec3(1.f), 10.f);
  stepSeconds(0.5f);
  for (int i = 0; i < 100; ++i) {
    body(platform).movePosition(platform.transform().position() + Vec3(0.f, 0.f, 1.f) * kStep);
    step();
  }
  EXPECT_NEAR(platform.transform().position().z, 2.f, 1e-4f);
  EXPECT_NEAR(body(platform).velocity().z, 1.f, 1e-3f);  // the move over the whole step
  EXPECT_NEAR(cargo.transform().position().z, 2.f, 0.1f);
}

TEST_F(BodyTest, CentreOfMassSetAtRunTimeDecidesWhetherAPlankTips) {
  // A plank lies half over the edge of a ledge; where its mass sits decides whether it falls.
  struct Case {
    const char* label;
    bool moveMass;
    bool falls;
  };
  for (const Case& c : {Case{"volume centre past the edge", false, true}, Case{"mass set over the ledge", true, false}}) {
    SCOPED_TRACE(c.label);
    World& w = world;
    w.clear();
    staticBox("Ledge", {0.f, 1.f, -1.f}, {1.f, 0.2f, 2.f});
    GameObject& plank = box("Plank", {0.f, 1.21f, 0.5f}, {0.2f, 0.2f, 3.f}, 5.f);
    stepSeconds(0.02f);
    if (c.moveMass) body(plank).setCenterOfMass({0.f, 0.f, -0.8f});
    stepSeconds(2.f);
    EXPECT_EQ(plank.transform().position().y < 0.9f, c.falls) << plank.transform().position().y;
  }
}

struct RayCase {
  const char* label;
  Vec3 origin, direction;
  float maxDistance;
  const char* expected;  // nullptr: no hit
  float distance;
};

TEST_F(BodyTest, RayCastFindsTheClosestSolidCollider) {
  floor();
  box("Crate", {0.f, 0.5f, 0.f}, Vec3(1.f), 1.f);
  staticBox("Wall", {0.f, 1.f, 5.f}, {4.f, 2.f, 0.5f});
  staticBox("Zone", {0.f, 1.f, 2.5f}, {4.f, 2.f, 1.f}, true);
  // A body of two boxes: the cab sits on a child object.
  GameObject& truck = box("Truck", {6.f, 0.5f, 0.f}, {2.f, 1.f, 4.f}, 100.f);
  GameObject& cab = world.createObject("Cab", &truck.transform());
  cab.transform().setLocalPosition({0.f, 1.f, 1.f});
  cab.addComponent<BoxCollider>().size = {2.f, 1.f, 2.f};
  GameObject& pole = world.createObject("Pole");
  pole.transform().setPosition({-3.f, 1.f, 0.f});
  pole.addComponent<CylinderCollider>().radius = 0.25f;
  const RayCase cases[] = {
      {"down onto the crate", {0.f, 5.f, 0.f}, -kUp, 10.f, "Crate", 4.f},
      {"down onto the floor", {2.f, 5.f, 0.f}, -kUp, 10.f, "Floor", 5.f},
      {"through the trigger to the wall", {0.f, 1.f, 1.f}, kForward, 10.f, "Wall", 3.75f},
      {"stops short", {2.f, 5.f, 0.f}, -kUp, 4.f, nullptr, 0.f},
      {"against a cylinder", {-3.f, 1.f, -3.f}, kForward, 10.f, "Pole", 2.75f},
      {"up into the sky", {0.f, 5.f, 0.f}, kUp, 100.f, nullptr, 0.f},
      {"onto a body's child collider", {6.f, 5.f, 1.5f}, -kUp, 10.f, "Cab", 3.f},
      {"onto the same body's own collider", {6.f, 5.f, -1.5f}, -kUp, 10.f, "Truck", 4.f},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.label);
    RaycastHit hit;
    const bool found = physics().raycast(c.origin, c.direction, c.maxDistance, hit);
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
    // Bullet casts rays against convex shapes to within a few millimetres.
    EXPECT_NEAR(hit.distance, c.distance, 5e-3f);
    EXPECT_NEAR(glm::length(hit.point - (c.origin + c.direction * c.distance)), 0.f, 5e-3f);
  }
}

}  // namespace
}  // namespace ly
