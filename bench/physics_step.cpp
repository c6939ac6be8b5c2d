// Physics cost. 500 boxes settled on the ground: the host's physics step (bodies synced with their
// nodes, the Bullet step, poses written back, trigger events) against bare Bullet stepping the same
// bodies. Goal: host over bare at most 1.10. Ten four-wheel vehicles driving: cost of one step.
#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "host/core/World.h"
#include "host/physics/GroundPlane.h"
#include "host/physics/PhysicsWorld.h"
#include "support/physics/TestScenes.h"

namespace {

constexpr int kBoxes = 500;
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 400;

void BM_HostStep500SettledBoxes(benchmark::State& state) {
  ly::World world;
  world.time().fixedDelta = kStep;
  std::vector<ly::RigidBody*> boxes = ly::test::buildBoxField(world, kBoxes);
  for (int i = 0; i < kSettleSteps; ++i) world.tick(kStep);
  ly::PhysicsWorld& physics = world.system<ly::PhysicsWorld>();
  for (auto _ : state) physics.physicsStep(kStep);
  state.counters["awake"] = static_cast<double>(
      std::count_if(boxes.begin(), boxes.end(), [](ly::RigidBody* b) { return !b->isSleeping(); }));
}
BENCHMARK(BM_HostStep500SettledBoxes)->Unit(benchmark::kMicrosecond);

// The same boxes, made the way the host makes them, in a bare Bullet world: with Bullet's default
// of refreshing every object's bounds each step (argument 0) and with the host's setting of
// refreshing only moving ones (argument 1).
void BM_BareBullet500SettledBoxes(benchmark::State& state) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics(&dispatcher, &broadphase, &solver, &config);
  dynamics.setGravity(btVector3(0, -9.81f, 0));
  dynamics.setForceUpdateAllAabbs(state.range(0) == 0);
  btStaticPlaneShape planeShape(btVector3(0, 1, 0), 0);
  btRigidBody plane(btRigidBody::btRigidBodyConstructionInfo(0.f, nullptr, &planeShape));
  plane.setFriction(std::sqrt(0.6f));
  dynamics.addRigidBody(&plane);

  std::vector<std::unique_ptr<btBoxShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  const int columns = (kBoxes + 1) / 2;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(columns))));
  const float angularDamping = 1.f - std::pow(1.f / (1.f + 0.05f * kStep), 1.f / kStep);
  for (int i = 0; i < kBoxes; ++i) {
    const int column = i / 2, level = i % 2;
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
    btVector3 inertia;
    shapes.back()->calculateLocalInertia(10.f, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(10.f, nullptr, shapes.back().get(), inertia);
    bodies.push_back(std::make_unique<btRigidBody>(info));
    btRigidBody& b = *bodies.back();
    b.setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                    btVector3((column % side) * 1.5f, 0.51f + level * 1.02f, (column / side) * 1.5f)));
    b.setSleepingThresholds(0.1f, 0.1f);
    b.setDamping(0.f, angularDamping);
    b.setFriction(std::sqrt(0.6f));
    b.setRestitution(0.f);
    dynamics.addRigidBody(&b);
  }
  for (int i = 0; i < kSettleSteps; ++i) dynamics.stepSimulation(kStep, 0, kStep);
  for (auto _ : state) dynamics.stepSimulation(kStep, 0, kStep);
  state.counters["awake"] =
      static_cast<double>(std::count_if(bodies.begin(), bodies.end(), [](auto& b) { return b->isActive(); }));
  for (auto& b : bodies) dynamics.removeRigidBody(b.get());
  dynamics.removeRigidBody(&plane);
}
BENCHMARK(BM_BareBullet500SettledBoxes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_HostStepTenVehicles(benchmark::State& state) {
  ly::World world;
  world.time().fixedDelta = kStep;
  world.createObject("Floor").addComponent<ly::GroundPlane>();
  std::vector<ly::test::TestCar> cars;
  for (int i = 0; i < 10; ++i) {
    cars.push_back(ly::test::buildTestCar(world, {i * 5.f, 0.7f, 0.f}));
    for (int w = 0; w < 2; ++w) {
      cars.back().rear(w).motorTorque = 200.f;
      cars.back().front(w).steerAngle = 5.f;
    }
  }
  for (int i = 0; i < 50; ++i) world.tick(kStep);
  ly::PhysicsWorld& physics = world.system<ly::PhysicsWorld>();
  for (auto _ : state) physics.physicsStep(kStep);
}
BENCHMARK(BM_HostStepTenVehicles)->Unit(benchmark::kMicrosecond);

}  // namespace
