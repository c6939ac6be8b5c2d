/*
 * Builds two physics scenes out of world objects and returns pointers to their parts, which stay
 * usable only while the world keeps those objects.
 */
#include "support/physics/TestScenes.h"

#include "host/physics/BoxCollider.h"
#include "host/physics/GroundPlane.h"

#include <cmath>

namespace ly::test {

TestCar buildTestCar(World& world, Vec3 position, const TestCarSpec& spec) {
  TestCar car;
  car.root = &world.createObject("Car");
  car.root->transform().setPosition(position);
  auto& shell = car.root->addComponent<BoxCollider>();
  shell.size = {1.8f, 0.6f, 4.f};
  shell.center = {0.f, 0.3f, 0.f};
  car.body = &car.root->addComponent<RigidBody>();
  car.body->mass = spec.mass;
  const float x = spec.track / 2.f, z = spec.wheelBase / 2.f;
  // Same order as the names below and the returned wheel list, which TestCar::front and rear index
  // into. With the default spec the front left wheel sits at (-0.85, 0, 1.4).
  const Vec3 corners[4] = {{-x, 0.f, z}, {x, 0.f, z}, {-x, 0.f, -z}, {x, 0.f, -z}};
  const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  for (int i = 0; i < 4; ++i) {
    GameObject& w = world.createObject(names[i], &car.root->transform());
    w.transform().setLocalPosition(corners[i]);
    auto& wheel = w.addComponent<PhysicsWheel>();
    wheel.radius = spec.wheelRadius;
    car.wheels.push_back(&wheel);
  }
  return car;
}

std::vector<RigidBody*> buildBoxField(World& world, int count) {
  world.createObject("Floor").addComponent<GroundPlane>();
  std::vector<RigidBody*> boxes;
  // Rounded up, so an odd count leaves the last column one box high. Nine boxes make 5 columns, on
  // a grid 3 to a side.
  const int columns = (count + 1) / 2;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(columns))));
  for (int i = 0; i < count; ++i) {
    const int column = i / 2, level = i % 2;
    GameObject& o = world.createObject("Box");
    // Centres at 0.51 and 1.53 leave 1 cm under the lower box and 2 cm between the two, so nothing
    // overlaps at the start.
    o.transform().setPosition({(column % side) * 1.5f, 0.51f + level * 1.02f, (column / side) * 1.5f});
    o.addComponent<BoxCollider>();
    auto& body = o.addComponent<RigidBody>();
    body.mass = 10.f;
    boxes.push_back(&body);
  }
  return boxes;
}

}  // namespace ly::test
