/*
 * Runs one mixed physics scene twice, each time in a new World, and compares the end states byte
 * for byte. The scene is built, ticked and flattened into floats in a fixed order, so both runs
 * line up entry by entry.
 */
#include <cstring>

#include "PhysicsFixture.h"
#include "host/physics/ConstantForce.h"
#include "support/physics/TestScenes.h"

namespace ly {
namespace {

// A scene with some of everything: a stack of boxes, a driving car, a swinging hook with a load.
std::vector<float> runScene(int steps) {
  World world;
  world.time().fixedDelta = 0.02f;
  std::vector<RigidBody*> bodies = test::buildBoxField(world, 40);
  test::TestCar car = test::buildTestCar(world, {-6.f, 0.7f, -6.f});
  car.root->addComponent<ConstantForce>().torque = {0.f, 50.f, 0.f};
  for (int i = 0; i < 2; ++i) {
    car.rear(i).motorTorque = 300.f;
    car.front(i).steerAngle = 10.f;
  }
  bodies.push_back(car.body);
  GameObject& tip = world.createObject("Tip");
  tip.transform().setPosition({20.f, 10.f, 0.f});
  auto& tipBody = tip.addComponent<RigidBody>();
  tipBody.isKinematic = true;
  GameObject& hook = world.createObject("Hook");
  hook.transform().setPosition({23.f, 6.f, 0.f});
  hook.addComponent<SphereCollider>().radius = 0.3f;
  auto& hookBody = hook.addComponent<RigidBody>();
  hookBody.mass = 50.f;
  auto& rope = hook.addComponent<AxisJoint>();
  rope.xMotion = rope.zMotion = AxisMotion::Locked;
  rope.yMotion = AxisMotion::Limited;
  // The hook starts 3 across and 4 below the tip, a distance of 5, so the rope is taut from the
  // first step.
  rope.linearLimit.distance = 5.f;
  rope.autoConfigureConnectedAnchor = false;
  rope.setConnectedBody(tipBody.refAs<RigidBody>());
  bodies.push_back(&hookBody);
  for (int i = 0; i < steps; ++i) world.tick(0.02f);
  std::vector<float> state;
  for (RigidBody* b : bodies) {
    const Vec3 p = b->transform().position(), v = b->velocity(), w = b->angularVelocity();
    const Quat q = b->transform().rotation();
    // Thirteen floats per body. The car is added after the 40 boxes, so its x sits at index 40 *
    // 13, which the last check reads.
    state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z, w.x, w.y, w.z});
  }
  for (PhysicsWheel* wheel : car.wheels) state.push_back(wheel->rpm());
  return state;
}

TEST(PhysicsDeterminismTest, SameSceneGivesTheSameStateBitForBit) {
  const std::vector<float> first = runScene(1000);
  const std::vector<float> second = runScene(1000);
  ASSERT_EQ(first.size(), second.size());
  // Comparing bytes is stricter than comparing floats: 0 and -0 count as different.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // The scene did move: the car left its start.
  EXPECT_NE(first[40 * 13], -6.f);
}

}  // namespace
}  // namespace ly
