#pragma once
// Inside the physics folder only: the state behind PhysicsWorld.
#include <memory>
#include <vector>

#include "host/physics/PhysicsInternal.h"
#include "host/physics/SubSteppedWorld.h"

namespace ly {

struct TriggerPair {
  Ref<Collider> trigger;
  Ref<Collider> other;
  uint64_t triggerOrder = 0, otherOrder = 0;
};

struct PhysicsWorld::Impl {
  explicit Impl(World& world);
  ~Impl();

  World& world;
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btBroadphaseInterface> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<physics_detail::SubSteppedWorld> dynamics;
  std::unique_ptr<btOverlapFilterCallback> filter;

  // Records in the order they were made, so every pass runs in the same order each run.
  std::vector<std::unique_ptr<physics_detail::BodyRecord>> bodies;
  std::vector<std::unique_ptr<physics_detail::ColliderRecord>> colliders;
  std::vector<std::unique_ptr<physics_detail::WheelRecord>> wheels;
  std::vector<std::unique_ptr<physics_detail::JointRecord>> joints;
  std::vector<physics_detail::BodyRecord*> writeBackOrder;
  std::vector<physics_detail::ColliderRecord*> standalone;  // static colliders and every trigger
  bool anyTriggers = false;
  // The layers some body or standalone collider is on; a trigger whose mask holds none of them can
  // meet nothing and stays out of the Bullet world until one comes.
  uint32_t layersPresent = 0;
  bool layersDirty = true;
  uint64_t layersSeenEdits = ~0ull;
  bool wroteNodes = false;  // a body's pose went to its node this step
  std::vector<TriggerPair> pairs;  // overlapping after the last step, sorted by order
  uint64_t nextOrder = 0;
  bool structureDirty = false;

  // Which bodies a step compares with their components. All of them after a change of structure,
  // of the step length or of any physics setting; otherwise only kinematic bodies (they follow
  // their nodes), bodies given a move, and bodies at or below a node that code moved.
  bool checkAllBodies = true;
  bool checkedAllBodies = true;  // this step
  uint64_t seenSettingEdits = 0;
  float lastStep = 0.f;
  std::vector<physics_detail::BodyRecord*> kinematicBodies;
  std::vector<physics_detail::BodyRecord*> bodiesToCheck;
  std::vector<physics_detail::BodyRecord*> nestedBodies;  // below another node; in write-back order
  std::vector<Ref<Transform>> movedNodes;
  std::vector<const Transform*> walk;

  physics_detail::BodyRecord* addBody(RigidBody& body);
  void removeBody(RigidBody& body);
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addWheel(PhysicsWheel& w);
  void removeWheel(PhysicsWheel& w);
  void addJoint(Joint& j);
  void removeJoint(Joint& j);
  void forget(Component& c);

  // Brings owners, shapes and Bullet objects up to date with the components.
  void syncStructure();
  void listStandalone();
  physics_detail::BodyRecord* ownerFor(const Collider& c) const;
  void rebuildBody(physics_detail::BodyRecord& r, float step);
  void applyDamping(physics_detail::BodyRecord& r, float step);
  void detachCollider(physics_detail::ColliderRecord& r);
  void placeStandalone(physics_detail::ColliderRecord& c);
  void remember(physics_detail::ColliderRecord& c, Vec3 scale);
  bool colliderChanged(const physics_detail::ColliderRecord& c) const;
  Collider* colliderOf(const btCollisionObject* o, int part) const;

  void step(float dt);
  void prepareBodies(float step);
  void prepareBody(physics_detail::BodyRecord& r, float step);
  void queueCheck(physics_detail::BodyRecord& r);
  void queueBodiesBelow(const Transform& node);
  void prepareStandalone();
  void refreshLayersPresent();
  void prepareJoints();
  void prepareWheels(float dt);
  void finishWheels(float dt);
  void writeNode(physics_detail::BodyRecord& r);
  void writeBack();

  void configureJoint(physics_detail::JointRecord& r);
  void buildConstraint(physics_detail::JointRecord& r, physics_detail::BodyRecord& a, physics_detail::BodyRecord& b);
  void destroyConstraint(physics_detail::JointRecord& r);
  float hangingMass(const physics_detail::BodyRecord& hung) const;
  void destroyRows(physics_detail::WheelRecord& w);

  void deliverTriggers();
  void deliver(const TriggerPair& pair, int kind);
  void leaveAllPairsOf(Collider& c);

  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit);
};

}  // namespace ly
