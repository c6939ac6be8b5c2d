#include "host/physics/PhysicsWorld.h"

#include "host/physics/PhysicsImpl.h"

namespace ly {

using namespace physics_detail;

namespace {

constexpr float kGravity = 9.81f;

// Which pairs of objects may touch: those whose masks hold each other's layers; of them, triggers
// meet anything that moves (but not their own body), and solids meet when at least one of them is
// moved by forces.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
    int fa = a->getUserIndex(), fb = b->getUserIndex();
    BodyRecord* oa = ownerOf(a);
    BodyRecord* ob = ownerOf(b);
    if (oa && oa == ob) return false;
    if ((fa | fb) & kTriggerObject) return ((fa | fb) & kMovingObject) != 0;
    return ((fa | fb) & kDynamicObject) != 0;
  }
  static BodyRecord* ownerOf(const btCollisionObject* o) {
    if (o->getUserIndex() & kTriggerObject) {
      auto* c = static_cast<ColliderRecord*>(o->getUserPointer());
      return c ? c->owner : nullptr;
    }
    if (o->getUserIndex2() == 1) return static_cast<BodyRecord*>(o->getUserPointer());
    return nullptr;
  }
};

}  // namespace

PhysicsWorld::Impl::Impl(World& w) : world(w) {
  world.startMoveLog();
  config = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics = std::make_unique<SubSteppedWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  dynamics->setGravity(btVector3(0, -kGravity, 0));
  // Bullet refreshes the bounds of moving objects itself; the host refreshes those of objects it
  // places (teleports, static colliders moved by code), so resting and static ones cost nothing.
  dynamics->setForceUpdateAllAabbs(false);
  filter = std::make_unique<PairFilter>();
  dynamics->getPairCache()->setOverlapFilterCallback(filter.get());
}

PhysicsWorld::Impl::~Impl() {
  for (auto& j : joints) destroyConstraint(*j);
  for (auto& w : wheels) destroyRows(*w);
  for (auto& c : colliders) detachCollider(*c);
  for (auto& b : bodies)
    if (b->inWorld) dynamics->removeRigidBody(b->rb.get());
}

// ---------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {}
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return toVec(impl_->dynamics->getGravity()); }

void PhysicsWorld::setGravity(Vec3 g) {
  impl_->dynamics->setGravity(toBt(g));
  for (auto& b : impl_->bodies) {
    if (!b->body->useGravity) b->rb->setGravity(btVector3(0, 0, 0));
    b->rb->activate(true);
  }
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) {
  return impl_->raycast(origin, direction, maxDistance, hit);
}

void PhysicsWorld::physicsStep(float dt) {
  if (dt > 0.f) impl_->step(dt);
}

void PhysicsWorld::componentFreed(Component& c) { impl_->forget(c); }

void PhysicsWorld::sceneCleared() { impl_->pairs.clear(); }

bool raycast(World& world, Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) {
  return world.system<PhysicsWorld>().raycast(origin, direction, maxDistance, hit);
}

}  // namespace ly
