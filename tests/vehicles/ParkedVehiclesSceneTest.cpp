// Every machine on the wheeled drive controllers and every generic car in every scene of the build
// list, left alone, stays where it settled: with its engine off (its controller disabled, or a car
// nobody drives) and with it running and no throttle (a car's input read every step, at rest).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/physics/PhysicsWheel.h"
#include "host/physics/RigidBody.h"
#include "support/HeadlessScene.h"
#include "vehicles/NewCarController.h"

namespace ly {
namespace {

constexpr int kFramesPerSecond = 60;

bool isWheeledDrive(const Component& c) { return c.typeName().rfind("CarController", 0) == 0; }
// The generic car and the component that drives it from the input axes every physics step.
bool isGenericCarDrive(const Component& c) {
  return c.typeName() == "NewCarController" || c.typeName() == "NewCarUserControl";
}

// The bodies that stand on physics wheels under one of the wheeled drive controllers.
std::vector<RigidBody*> vehicles(World& world) {
  std::vector<RigidBody*> out;
  for (Component* c : world.components()) {
    auto* body = dynamic_cast<RigidBody*>(c);
    if (!body || !body->gameObject().getComponentInChildren<PhysicsWheel>()) continue;
    for (auto& other : body->gameObject().components())
      if (isWheeledDrive(*other) || isGenericCarDrive(*other)) {
        out.push_back(body);
        break;
      }
  }
  return out;
}

// Starts every drive controller, as an engine start does, leaving the throttle at zero.
void startEngines(World& world) {
  for (Component* c : world.components())
    if (isWheeledDrive(*c) || isGenericCarDrive(*c)) c->setEnabled(true);
}

TEST(ParkedVehiclesSceneTest, NothingOnWheelsCreepsInAMinuteWithTheEngineOffOrIdling) {
  struct Case {
    const char* label;
    bool engines;
  } cases[] = {{"engines off", false}, {"engines idling, no throttle", true}};
  int seen = 0;
  bool sawGenericCar = false;
  const BuildList list = BuildList::load();
  for (const BuildEntry& entry : list.scenes())
    for (const Case& c : cases) {
      SCOPED_TRACE(entry.name + ", " + c.label);
      HeadlessScene scene(entry.name);
      std::vector<RigidBody*> bodies = vehicles(scene.world());
      if (bodies.empty()) continue;
      if (c.engines) startEngines(scene.world());
      scene.run(3 * kFramesPerSecond);  // settle on the springs
      std::vector<Vec3> settled;
      for (RigidBody* b : bodies) settled.push_back(b->transform().position());
      scene.run(60 * kFramesPerSecond);
      for (size_t i = 0; i < bodies.size(); ++i) {
        ++seen;
        sawGenericCar = sawGenericCar || bodies[i]->getComponent<NewCarController>() != nullptr;
        EXPECT_LT(glm::distance(bodies[i]->transform().position(), settled[i]), 0.01f)
            << bodies[i]->gameObject().name() << " crept from where it settled";
      }
    }
  EXPECT_GT(seen, 0) << "the build list has wheeled machines";
  EXPECT_TRUE(sawGenericCar) << "the build list has a generic car";
}

}  // namespace
}  // namespace ly
