// Physics cost. 500 boxes settled on the ground: the host's physics step (bodies synced with their
// nodes, the Bullet step in the host's solver parts, poses written back, trigger events) against
// bare Bullet stepping the same bodies in as many parts. Goal: host over bare (the ratio counter)
// at most 1.10. Ten four-wheel vehicles driving: cost of one step. The six-wheel generic car
// driving round a circle on its axes: one frame of one physics step (its Move, the world's step).
#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "Median.h"
#include "host/core/World.h"
#include "host/physics/GroundPlane.h"
#include "host/physics/PhysicsWorld.h"
#include "support/physics/TestScenes.h"
#include "vehicles/CarRig.h"
#include "vehicles/NewCarUserControl.h"

namespace {

constexpr int kBoxes = 500;
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 400;

// The same boxes, made the way the host makes them, in a bare Bullet world, settled. Bullet
// refreshes every object's bounds each step by default; the host refreshes only moving ones.
class BareBoxField {
 public:
  explicit BareBoxField(bool refreshAllBounds)
      : dispatcher_(&config_), dynamics_(&dispatcher_, &broadphase_, &solver_, &config_),
        plane_(btRigidBody::btRigidBodyConstructionInfo(0.f, nullptr, &planeShape_)) {
    dynamics_.setGravity(btVector3(0, -9.81f, 0));
    dynamics_.setForceUpdateAllAabbs(refreshAllBounds);
    plane_.setFriction(std::sqrt(0.6f));
    dynamics_.addRigidBody(&plane_);
    const int columns = (kBoxes + 1) / 2;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(columns))));
    const float angularDamping = 1.f - std::pow(1.f / (1.f + 0.05f * kStep), 1.f / kStep);
    for (int i = 0; i < kBoxes; ++i) {
      const int column = i / 2, level = i % 2;
      shapes_.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
      btVector3 inertia;
      shapes_.back()->calculateLocalInertia(10.f, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(10.f, nullptr, shapes_.back().get(), inertia);
      bodies_.push_back(std::make_unique<btRigidBody>(info));
      btRigidBody& b = *bodies_.back();
      b.setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                      btVector3((column % side) * 1.5f, 0.51f + level * 1.02f, (column / side) * 1.5f)));
      b.setSleepingThresholds(0.1f, 0.1f);
      b.setDamping(0.f, angularDamping);
      b.setFriction(std::sqrt(0.6f));
      b.setRestitution(0.f);
      dynamics_.addRigidBody(&b);
    }
    for (int i = 0; i < kSettleSteps; ++i) step();
  }
  ~BareBoxField() {
    for (auto& b : bodies_) dynamics_.removeRigidBody(b.get());
    dynamics_.removeRigidBody(&plane_);
  }
  BareBoxField(const BareBoxField&) = delete;
  BareBoxField& operator=(const BareBoxField&) = delete;

  void step() { dynamics_.stepSimulation(kStep, ly::PhysicsWorld::kSubSteps, kStep / ly::PhysicsWorld::kSubSteps); }
  int awake() const {
    return static_cast<int>(std::count_if(bodies_.begin(), bodies_.end(), [](auto& b) { return b->isActive(); }));
  }

 private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld dynamics_;
  btStaticPlaneShape planeShape_{btVector3(0, 1, 0), 0};
  btRigidBody plane_;
  std::vector<std::unique_ptr<btBoxShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

// Each iteration steps the host's world and the bare ones once, one after the other, so all see
// the same machine load; the medians give the ratios. The goal's ratio is against bare Bullet with
// the host's setting of refreshing only moving objects' bounds; "ratio_stock" is against Bullet's
// default of refreshing every object's bounds each step.
void BM_HostStep500SettledBoxes(benchmark::State& state) {
  ly::World world;
  world.time().fixedDelta = kStep;
  std::vector<ly::RigidBody*> boxes = ly::test::buildBoxField(world, kBoxes);
  for (int i = 0; i < kSettleSteps; ++i) world.tick(kStep);
  ly::PhysicsWorld& physics = world.system<ly::PhysicsWorld>();
  BareBoxField bare(false), stock(true);
  using Clock = std::chrono::steady_clock;
  auto micros = [](Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
  };
  std::vector<double> hostUs, bareUs, stockUs;
  for (auto _ : state) {
    auto t0 = Clock::now();
    physics.physicsStep(kStep);
    auto t1 = Clock::now();
    bare.step();
    auto t2 = Clock::now();
    stock.step();
    auto t3 = Clock::now();
    hostUs.push_back(micros(t0, t1));
    bareUs.push_back(micros(t1, t2));
    stockUs.push_back(micros(t2, t3));
  }
  const double host = ly::bench::median(hostUs), plain = ly::bench::median(bareUs),
               stockPlain = ly::bench::median(stockUs);
  state.counters["host_us"] = host;
  state.counters["bare_us"] = plain;
  state.counters["stock_us"] = stockPlain;
  state.counters["ratio"] = plain > 0.0 ? host / plain : 0.0;
  state.counters["ratio_stock"] = stockPlain > 0.0 ? host / stockPlain : 0.0;
  state.counters["awake"] = static_cast<double>(
      std::count_if(boxes.begin(), boxes.end(), [](ly::RigidBody* b) { return !b->isSleeping(); }));
  state.counters["bare_awake"] = static_cast<double>(bare.awake() + stock.awake());
}
BENCHMARK(BM_HostStep500SettledBoxes)->Unit(benchmark::kMicrosecond);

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

void BM_SixWheelCarStep(benchmark::State& state) {
  ly::CarRig rig({.wheels = 6});
  rig.root->addComponent<ly::NewCarUserControl>();
  rig.car->m_TractionControl = 0.3f;
  rig.car->m_SteerHelper = 0.5f;
  rig.car->m_SpeedType = ly::SpeedType::KPH;
  rig.car->m_Topspeed = 40.f;
  rig.start();
  ly::Input& input = rig.world.input();
  input.setAxisOverride("Vertical", 1.f);
  input.setAxisOverride("Horizontal", 0.4f);
  rig.frames(100, kStep);  // under way, on its circle
  for (auto _ : state) rig.frame(kStep);
}
BENCHMARK(BM_SixWheelCarStep)->Unit(benchmark::kMicrosecond);

}  // namespace
