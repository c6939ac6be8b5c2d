#pragma once
// A small world for physics tests: fixed 1/50 s step, helpers for a floor, boxes and bodies,
// stepping by seconds with a step limit, and a trigger listener that records events and checks
// their order (no stay or leave without an enter, no second enter).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/core/World.h"
#include "host/physics/AxisJoint.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/GroundPlane.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/RigidBody.h"
#include "host/physics/SphereCollider.h"

namespace ly {

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  PhysicsTest() { world.time().fixedDelta = kStep; }

  GameObject& floor(float friction = 0.6f) {
    GameObject& o = world.createObject("Floor");
    o.addComponent<GroundPlane>().friction = friction;
    return o;
  }

  GameObject& box(const std::string& name, Vec3 position, Vec3 size, float mass) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(position);
    o.addComponent<BoxCollider>().size = size;
    o.addComponent<RigidBody>().mass = mass;
    return o;
  }

  GameObject& staticBox(const std::string& name, Vec3 position, Vec3 size, bool trigger = false) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(position);
    auto& c = o.addComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return o;
  }

  // A kinematic point bodies can hang from.
  RigidBody& anchorBody(const std::string& name, Vec3 position) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(position);
    auto& b = o.addComponent<RigidBody>();
    b.isKinematic = true;
    return b;
  }

  static RigidBody& body(GameObject& o) { return *o.getComponent<RigidBody>(); }

  void step(int steps = 1) {
    for (int i = 0; i < steps; ++i) world.tick(kStep);
  }
  void stepSeconds(float seconds) { step(static_cast<int>(std::lround(seconds / kStep))); }

  PhysicsWorld& physics() { return world.system<PhysicsWorld>(); }

  World world;
};

struct TriggerEvent {
  std::string kind;
  std::string other;
  bool operator==(const TriggerEvent&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TriggerEvent& e) { return os << e.kind << ":" << e.other; }

// Records the trigger hooks its object gets, folding runs of stays into one "stay" entry.
struct TriggerRecorder : Component {
  std::vector<TriggerEvent> events;
  std::vector<std::string> inside;
  int stays = 0;

  void onTriggerEnter(Collider& other) override {
    const std::string& name = other.gameObject().name();
    if (isInside(name)) ADD_FAILURE() << gameObject().name() << ": second enter of " << name;
    inside.push_back(name);
    events.push_back({"enter", name});
  }
  void onTriggerStay(Collider& other) override {
    const std::string& name = other.gameObject().name();
    if (!isInside(name)) ADD_FAILURE() << gameObject().name() << ": stay of " << name << " without an enter";
    ++stays;
    if (events.empty() || !(events.back() == TriggerEvent{"stay", name})) events.push_back({"stay", name});
  }
  void onTriggerLeave(Collider& other) override {
    const std::string& name = other.gameObject().name();
    if (!isInside(name)) ADD_FAILURE() << gameObject().name() << ": leave of " << name << " without an enter";
    std::erase(inside, name);
    events.push_back({"leave", name});
  }
  bool isInside(const std::string& name) const { return std::find(inside.begin(), inside.end(), name) != inside.end(); }
};

}  // namespace ly
