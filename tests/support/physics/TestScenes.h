#pragma once
// Physics scenes shared by the physics tests and benchmarks: a four-wheel test car and a field of
// boxes on a ground plane.
#include <vector>

#include "host/core/World.h"
#include "host/physics/PhysicsWheel.h"
#include "host/physics/RigidBody.h"

namespace ly::test {

struct TestCar {
  GameObject* root = nullptr;
  RigidBody* body = nullptr;
  std::vector<PhysicsWheel*> wheels;  // front left, front right, rear left, rear right
  PhysicsWheel& front(int i) const { return *wheels[i]; }
  PhysicsWheel& rear(int i) const { return *wheels[2 + i]; }
};

struct TestCarSpec {
  float mass = 1500.f;        // kg
  float wheelRadius = 0.4f;   // m
  float track = 1.7f;         // m between left and right wheels
  float wheelBase = 2.8f;     // m between front and rear axles
};

// A 1.8 × 0.6 × 4 m body on four sprung wheels, its node at `position` (the wheel attachment
// height), facing +Z.
TestCar buildTestCar(World& world, Vec3 position, const TestCarSpec& spec = {});

// `count` 1 m boxes in a grid of columns two high over a ground plane, dropped from just above.
std::vector<RigidBody*> buildBoxField(World& world, int count);

}  // namespace ly::test
