#pragma once
// The physics world of a host world (Bullet inside): made on first use through
// `world.system<PhysicsWorld>()`. Each fixed step it moves bodies that code moved, applies forces,
// wheels and joints, steps the solver in `kSubSteps` equal parts, writes the bodies' poses back to
// their nodes and then delivers trigger enter, stay and leave. Gravity is 9.81 m/s² down the
// world's Y.
#include <memory>

#include "host/core/World.h"

namespace ly {

class Collider;
class RigidBody;

struct RaycastHit {
  Vec3 point{0.f};
  Vec3 normal{0.f};
  float distance = 0.f;
  Collider* collider = nullptr;     // valid until the end of the frame
  RigidBody* rigidBody = nullptr;   // the collider's body, nullptr for static ones
};

class PhysicsWorld : public WorldSystem {
 public:
  // Solver steps per fixed step. At the game's 1/50 s a falling body then stays within 1% of
  // ½gt² (its drop after a second is 1/(50·kSubSteps) over it), and joints, contacts and tyres are
  // solved this many times a step. Each part costs about a bare Bullet step.
  static constexpr int kSubSteps = 3;

  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  Vec3 gravity() const;
  void setGravity(Vec3 g);

  // The closest non-trigger collider along the ray within maxDistance; false when none.
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit);

  void physicsStep(float dt) override;
  void componentFreed(Component& c) override;
  void sceneCleared() override;

  // Used by the physics components as they come and go.
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// Shorthand for world.system<PhysicsWorld>().raycast(...).
bool raycast(World& world, Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit);

}  // namespace ly
