// Queries: ray casts against solid colliders.
#include <cmath>

#include "host/physics/PhysicsImpl.h"

namespace ly {

using namespace physics_detail;

namespace {
// Keeps the nearest hit and, beside it, which child of a compound shape was struck, which the base
// callback does not store.
struct QueryRay : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() & kTriggerObject) return false;
    return true;  // solids on every layer, whatever their masks
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // For a compound Bullet passes the child's index here. -1 means no shape information, and
    // colliderOf then falls back to the first solid.
    part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  int part = -1;
};
}  // namespace

// Brings structure, dirty shapes and standalone colliders up to date first, so a query between
// steps meets recent edits.
bool PhysicsWorld::Impl::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) {
  hit = RaycastHit{};
  syncStructure();
  for (auto& b : bodies)
    if (b->shapeDirty) rebuildBody(*b, world.time().fixedDelta);
  prepareStandalone();
  const float length = glm::length(direction);
  // The negated comparisons also catch NaN, which fails every comparison. An infinite distance is
  // no error and becomes a long finite ray.
  if (!(length > 1e-9f) || !(maxDistance > 0.f) || !std::isfinite(maxDistance)) {
    if (!(length > 1e-9f) || !(maxDistance > 0.f)) return false;
    maxDistance = 1e6f;
  }
  const Vec3 dir = direction / length;
  const btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
  QueryRay ray(from, to);
  dynamics->rayTest(from, to, ray);
  if (!ray.hasHit()) return false;
  hit.point = toVec(ray.m_hitPointWorld);
  hit.normal = toVec(ray.m_hitNormalWorld.normalized());
  // The direction was normalized, so a fraction of 0.25 on a ray of 40 is a distance of 10.
  hit.distance = ray.m_closestHitFraction * maxDistance;
  hit.collider = colliderOf(ray.m_collisionObject, ray.part);
  hit.rigidBody = hit.collider ? hit.collider->attachedRigidBody() : nullptr;
  return true;
}

}  // namespace ly
