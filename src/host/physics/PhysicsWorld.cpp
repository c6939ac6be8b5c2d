#include "host/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/core/Log.h"
#include "host/physics/PhysicsImpl.h"
#include "host/physics/RopeConstraint.h"
#include "host/physics/TireRow.h"

namespace ly {

using namespace physics_detail;

namespace {

constexpr float kGravity = 9.81f;
// Joints that carry heavy loads under light bodies (a load under the hook) need more solver passes
// than contacts do, or the load sags.
constexpr int kJointIterations = 60;
// A kinematic body whose node jumps further than this in one step was placed, not moved: it
// carries no speed from the jump.
constexpr float kTeleportDistance = 2.f;

float volumeOf(const ColliderShape& s, Vec3 scale) {
  Vec3 a = glm::abs(scale);
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      Vec3 h = s.halfExtents * a;
      return 8.f * h.x * h.y * h.z;
    }
    case ColliderShape::Kind::Sphere: {
      float r = s.radius * std::max({a.x, a.y, a.z});
      return 4.f / 3.f * glm::pi<float>() * r * r * r;
    }
    case ColliderShape::Kind::Capsule:
    case ColliderShape::Kind::Cylinder: {
      int d = std::clamp(s.direction, 0, 2);
      float along = a[d], across = std::max(a[(d + 1) % 3], a[(d + 2) % 3]);
      float r = s.radius * across, h = s.height * along;
      if (s.kind == ColliderShape::Kind::Cylinder) return glm::pi<float>() * r * r * h;
      float middle = std::max(0.f, h - 2.f * r);
      return glm::pi<float>() * r * r * middle + 4.f / 3.f * glm::pi<float>() * r * r * r;
    }
    case ColliderShape::Kind::Plane:
      return 0.f;
  }
  return 0.f;
}

std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& s, Vec3 scale) {
  Vec3 a = glm::abs(scale);
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      return std::make_unique<btBoxShape>(toBt(glm::max(s.halfExtents * a, Vec3(1e-3f))));
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(1e-3f, s.radius * std::max({a.x, a.y, a.z})));
    case ColliderShape::Kind::Capsule: {
      int d = std::clamp(s.direction, 0, 2);
      float r = std::max(1e-3f, s.radius * std::max(a[(d + 1) % 3], a[(d + 2) % 3]));
      float middle = std::max(0.f, s.height * a[d] - 2.f * r);
      if (d == 0) return std::make_unique<btCapsuleShapeX>(r, middle);
      if (d == 2) return std::make_unique<btCapsuleShapeZ>(r, middle);
      return std::make_unique<btCapsuleShape>(r, middle);
    }
    case ColliderShape::Kind::Cylinder: {
      int d = std::clamp(s.direction, 0, 2);
      float r = std::max(1e-3f, s.radius * std::max(a[(d + 1) % 3], a[(d + 2) % 3]));
      float half = std::max(1e-3f, 0.5f * s.height * a[d]);
      btVector3 h = d == 0 ? btVector3(half, r, r) : d == 2 ? btVector3(r, r, half) : btVector3(r, half, r);
      if (d == 0) return std::make_unique<btCylinderShapeX>(h);
      if (d == 2) return std::make_unique<btCylinderShapeZ>(h);
      return std::make_unique<btCylinderShape>(h);
    }
    case ColliderShape::Kind::Plane:
      return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
  }
  return nullptr;
}

// Rigid pose of a node (scale left out) and of a point of it.
struct Pose {
  Vec3 position{0.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};
};

Pose nodePose(const Transform& t) {
  Vec3 p, s;
  Quat q;
  t.worldPose(p, q, s);
  return {p, q};
}

// The collider's centre and rotation in the world, and its node's scale.
void colliderPlacement(const Collider& c, Vec3& position, Quat& rotation, Vec3& scale) {
  Vec3 p;
  c.transform().worldPose(p, rotation, scale);
  position = p + rotation * (c.center.value() * scale);
}

bool sameShape(const ColliderShape& a, const ColliderShape& b) {
  return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius && a.height == b.height &&
         a.direction == b.direction;
}

// Friction and bounciness meet as the product of the two objects' values, so each object carries
// the square root of its collider's: two surfaces then meet with the geometric mean.
void applyMaterial(btCollisionObject& o, const Collider& c) {
  o.setFriction(std::sqrt(std::max(0.f, c.friction.value())));
  o.setRestitution(std::sqrt(std::clamp(c.bounciness.value(), 0.f, 1.f)));
}

int depthOf(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

// Which pairs of objects may touch: triggers meet anything that moves (but not their own body);
// solids meet when at least one of them is moved by forces.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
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

// ---------------------------------------------------------------------------------------------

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

// --- records -----------------------------------------------------------------------------------

BodyRecord* PhysicsWorld::Impl::addBody(RigidBody& body) {
  if (body.record_) return body.record_;
  auto r = std::make_unique<BodyRecord>();
  r->body = &body;
  r->order = ++nextOrder;
  btRigidBody::btRigidBodyConstructionInfo info(body.mass, nullptr, nullptr, btVector3(1, 1, 1));
  r->empty = std::make_unique<btEmptyShape>();
  info.m_collisionShape = r->empty.get();
  r->rb = std::make_unique<btRigidBody>(info);
  r->rb->setUserPointer(r.get());
  r->rb->setUserIndex2(1);
  r->rb->setSleepingThresholds(0.1f, 0.1f);
  Pose p = nodePose(body.transform());
  r->rb->setWorldTransform(toBt(p.position, p.rotation));
  r->rb->setInterpolationWorldTransform(r->rb->getWorldTransform());
  body.record_ = r.get();
  bodies.push_back(std::move(r));
  structureDirty = true;
  return body.record_;
}

void PhysicsWorld::Impl::removeBody(RigidBody& body) {
  BodyRecord* r = body.record_;
  if (!r) return;
  for (auto& j : joints)
    if (j->a == r || j->b == r) destroyConstraint(*j);
  for (auto& w : wheels) {
    if (w->owner == r) w->owner = nullptr;
    if (!w->owner || w->groundBody == r->rb.get()) destroyRows(*w);
  }
  for (auto& c : colliders)
    if (c->owner == r) {
      detachCollider(*c);
      c->owner = nullptr;
    }
  if (r->inWorld) dynamics->removeRigidBody(r->rb.get());
  body.record_ = nullptr;
  std::erase(writeBackOrder, r);
  std::erase(nestedBodies, r);
  std::erase(kinematicBodies, r);
  std::erase(bodiesToCheck, r);
  bodies.erase(std::find_if(bodies.begin(), bodies.end(), [r](auto& b) { return b.get() == r; }));
  structureDirty = true;
}

void PhysicsWorld::Impl::addCollider(Collider& c) {
  if (c.record_) return;
  auto r = std::make_unique<ColliderRecord>();
  r->collider = &c;
  r->order = ++nextOrder;
  c.record_ = r.get();
  colliders.push_back(std::move(r));
  structureDirty = true;
}

void PhysicsWorld::Impl::removeCollider(Collider& c) {
  ColliderRecord* r = c.record_;
  if (!r) return;
  leaveAllPairsOf(c);
  if (r->owner) r->owner->shapeDirty = true;
  detachCollider(*r);
  c.record_ = nullptr;
  std::erase(standalone, r);
  colliders.erase(std::find_if(colliders.begin(), colliders.end(), [r](auto& x) { return x.get() == r; }));
  structureDirty = true;
}

void PhysicsWorld::Impl::addWheel(PhysicsWheel& w) {
  if (w.record_) return;
  auto r = std::make_unique<WheelRecord>();
  r->wheel = &w;
  r->order = ++nextOrder;
  w.record_ = r.get();
  wheels.push_back(std::move(r));
  structureDirty = true;
}

void PhysicsWorld::Impl::removeWheel(PhysicsWheel& w) {
  WheelRecord* r = w.record_;
  if (!r) return;
  destroyRows(*r);
  w.record_ = nullptr;
  wheels.erase(std::find_if(wheels.begin(), wheels.end(), [r](auto& x) { return x.get() == r; }));
}

void PhysicsWorld::Impl::addJoint(Joint& j) {
  if (j.record_) return;
  auto r = std::make_unique<JointRecord>();
  r->joint = &j;
  r->order = ++nextOrder;
  j.record_ = r.get();
  configureJoint(*r);
  joints.push_back(std::move(r));
}

void PhysicsWorld::Impl::removeJoint(Joint& j) {
  JointRecord* r = j.record_;
  if (!r) return;
  destroyConstraint(*r);
  j.record_ = nullptr;
  joints.erase(std::find_if(joints.begin(), joints.end(), [r](auto& x) { return x.get() == r; }));
}

void PhysicsWorld::Impl::forget(Component& c) {
  if (auto* b = dynamic_cast<RigidBody*>(&c)) removeBody(*b);
  if (auto* col = dynamic_cast<Collider*>(&c)) removeCollider(*col);
  if (auto* w = dynamic_cast<PhysicsWheel*>(&c)) removeWheel(*w);
  if (auto* j = dynamic_cast<Joint*>(&c)) removeJoint(*j);
}

void PhysicsWorld::Impl::detachCollider(ColliderRecord& r) {
  if (r.object) {
    dynamics->removeCollisionObject(r.object.get());
    r.object.reset();
  }
  r.standalone = false;
  r.childIndex = -1;
  r.shape.reset();
}

// --- structure --------------------------------------------------------------------------------

BodyRecord* PhysicsWorld::Impl::ownerFor(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    for (auto& comp : t->gameObject().components()) {
      auto* body = dynamic_cast<RigidBody*>(comp.get());
      if (body && body->record_ && !body->destroyed()) return body->record_;
    }
  }
  return nullptr;
}

void PhysicsWorld::Impl::syncStructure() {
  // What was destroyed during the frame leaves the world at once, before it is freed at the
  // frame's end: a joint destroyed in a physics hook holds nothing in the step that follows.
  auto dropDestroyed = [](auto& records, auto member, auto remove) {
    for (size_t i = 0; i < records.size();) {
      auto* component = records[i].get()->*member;
      if (component->destroyed()) {
        remove(*component);
        continue;
      }
      ++i;
    }
  };
  if (world.destroyPending()) {
    dropDestroyed(colliders, &ColliderRecord::collider, [this](Collider& c) { removeCollider(c); });
    dropDestroyed(joints, &JointRecord::joint, [this](Joint& j) { removeJoint(j); });
    dropDestroyed(wheels, &WheelRecord::wheel, [this](PhysicsWheel& w) { removeWheel(w); });
    dropDestroyed(bodies, &BodyRecord::body, [this](RigidBody& b) { removeBody(b); });
  }
  if (!structureDirty) return;
  structureDirty = false;
  for (auto& b : bodies) b->depth = depthOf(b->body->transform());
  writeBackOrder.clear();
  for (auto& b : bodies) writeBackOrder.push_back(b.get());
  std::stable_sort(writeBackOrder.begin(), writeBackOrder.end(),
                   [](BodyRecord* a, BodyRecord* b) { return a->depth < b->depth; });
  nestedBodies.clear();
  for (BodyRecord* b : writeBackOrder)
    if (b->depth > 0) nestedBodies.push_back(b);
  checkAllBodies = true;
  for (auto& c : colliders) {
    BodyRecord* owner = c->collider->shape().kind == ColliderShape::Kind::Plane ? nullptr : ownerFor(*c->collider);
    if (owner != c->owner) {
      if (c->owner) c->owner->shapeDirty = true;
      if (owner) owner->shapeDirty = true;
      detachCollider(*c);
      c->owner = owner;
    }
  }
  listStandalone();
  for (auto& w : wheels) {
    BodyRecord* owner = nullptr;
    for (const Transform* t = &w->wheel->transform(); t && !owner; t = t->parent())
      if (auto* body = t->gameObject().getComponent<RigidBody>(); body && body->record_) owner = body->record_;
    if (owner != w->owner) {
      destroyRows(*w);
      w->owner = owner;
    }
  }
}

void PhysicsWorld::Impl::listStandalone() {
  standalone.clear();
  for (auto& c : colliders)
    if (!c->owner || c->collider->isTrigger) standalone.push_back(c.get());
}

void PhysicsWorld::Impl::rebuildBody(BodyRecord& r, float step) {
  RigidBody& body = *r.body;
  if (r.inWorld) {
    dynamics->removeRigidBody(r.rb.get());
    r.inWorld = false;
  }
  const bool kinematic = body.isKinematic;
  const Pose node = nodePose(body.transform());

  // The solid colliders that move with this body, in registration order.
  r.solids.clear();
  r.triggers.clear();
  for (auto& c : colliders) {
    if (c->owner != &r) continue;
    if (c->collider->isTrigger)
      r.triggers.push_back(c.get());
    else
      r.solids.push_back(c.get());
  }

  // Centre of mass: set by code, or the volume centre of the solids.
  struct Part {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    float volume;
  };
  std::vector<Part> parts;
  float totalVolume = 0.f;
  Vec3 weighted{0.f};
  for (ColliderRecord* c : r.solids) {
    if (c->object) {  // was a trigger until now
      dynamics->removeCollisionObject(c->object.get());
      c->object.reset();
      c->standalone = false;
    }
    Part p;
    colliderPlacement(*c->collider, p.position, p.rotation, p.scale);
    p.volume = volumeOf(c->collider->shape(), p.scale);
    totalVolume += p.volume;
    weighted += p.volume * (glm::inverse(node.rotation) * (p.position - node.position));
    parts.push_back(p);
  }
  if (body.customCenterOfMass)
    r.com = body.centerOfMass;
  else
    r.com = totalVolume > 0.f ? weighted / totalVolume : Vec3(0.f);
  const Vec3 bodyPosition = node.position + node.rotation * r.com;
  const Quat inverseBody = glm::inverse(node.rotation);

  // Shapes, placed in the body frame.
  r.compound.reset();
  btCollisionShape* shape = r.empty.get();
  btVector3 inertia(0, 0, 0);
  const float mass = std::max(body.mass.value(), 1e-4f);
  bool inertiaFromShapes = false;
  if (!r.solids.empty()) {
    std::vector<btTransform> locals;
    for (size_t i = 0; i < r.solids.size(); ++i) {
      ColliderRecord* c = r.solids[i];
      c->shape = makeShape(c->collider->shape(), parts[i].scale);
      remember(*c, parts[i].scale);
      c->relativeStamp = c->collider->transform().hierarchyStamp() - body.transform().hierarchyStamp();
      locals.push_back(toBt(inverseBody * (parts[i].position - bodyPosition), inverseBody * parts[i].rotation));
    }
    const btTransform& first = locals[0];
    const bool single = r.solids.size() == 1 && first.getOrigin().length2() < 1e-12f &&
                        std::abs(std::abs(first.getRotation().w()) - 1.f) < 1e-7f;
    if (single) {
      shape = r.solids[0]->shape.get();
      r.solids[0]->childIndex = 0;
      shape->calculateLocalInertia(mass, inertia);
    } else {
      r.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(r.solids.size()));
      btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
      for (size_t i = 0; i < r.solids.size(); ++i) {
        r.compound->addChildShape(locals[i], r.solids[i]->shape.get());
        r.solids[i]->childIndex = static_cast<int>(i);
        // Each part's inertia turned into the body frame and moved to the centre of mass.
        const float partMass = totalVolume > 0.f ? mass * parts[i].volume / totalVolume : mass / r.solids.size();
        btVector3 local;
        r.solids[i]->shape->calculateLocalInertia(partMass, local);
        const btMatrix3x3& rot = locals[i].getBasis();
        btMatrix3x3 diag(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
        btMatrix3x3 turned = rot * diag * rot.transpose();
        const btVector3 d = locals[i].getOrigin();
        const btScalar dd = d.length2();
        for (int a = 0; a < 3; ++a)
          for (int b = 0; b < 3; ++b) tensor[a][b] += turned[a][b] + partMass * ((a == b ? dd : 0) - d[a] * d[b]);
      }
      inertia = btVector3(tensor[0][0], tensor[1][1], tensor[2][2]);
      shape = r.compound.get();
    }
    inertiaFromShapes = true;
  }
  if (!inertiaFromShapes) {
    // A body without solids turns like a ball of half a metre.
    const float i = 0.4f * mass * 0.25f;
    inertia = btVector3(i, i, i);
  }
  inertia.setMax(btVector3(1e-6f, 1e-6f, 1e-6f));

  btRigidBody& rb = *r.rb;
  rb.setCollisionShape(shape);
  rb.setWorldTransform(toBt(bodyPosition, node.rotation));
  rb.setInterpolationWorldTransform(rb.getWorldTransform());
  int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic) {
    rb.setMassProps(0, btVector3(0, 0, 0));
    rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setActivationState(DISABLE_DEACTIVATION);
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    rb.setCollisionFlags(flags);
    rb.setMassProps(mass, inertia);
    rb.forceActivationState(ACTIVE_TAG);
    rb.setDeactivationTime(0);
  }
  rb.updateInertiaTensor();
  rb.setAngularFactor(body.freezeRotation ? 0.f : 1.f);
  rb.setUserIndex(kinematic ? kMovingObject : (kMovingObject | kDynamicObject));
  if (!r.solids.empty()) applyMaterial(rb, *r.solids[0]->collider);
  applyDamping(r, step);
  rb.setFlags(body.useGravity ? (rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY) : (rb.getFlags() | BT_DISABLE_WORLD_GRAVITY));
  dynamics->addRigidBody(&rb);
  if (!body.useGravity) rb.setGravity(btVector3(0, 0, 0));
  r.inWorld = true;

  r.builtMass = body.mass;
  r.builtKinematic = body.isKinematic;
  r.builtFreeze = body.freezeRotation;
  r.builtGravity = body.useGravity;
  r.builtCustomCom = body.customCenterOfMass;
  r.builtCom = body.centerOfMass;
  r.shapeDirty = false;
  r.stamp = body.transform().hierarchyStamp();
  ++r.version;

  for (ColliderRecord* t : r.triggers)
    if (!t->object) placeStandalone(*t);
  listStandalone();
}

void PhysicsWorld::Impl::applyDamping(BodyRecord& r, float step) {
  RigidBody& body = *r.body;
  // Drag shrinks the speed by 1/(1 + drag·step) each step; Bullet multiplies by (1 - d)^t over t
  // seconds, whatever parts it steps them in.
  auto damping = [step](float drag) {
    if (drag <= 0.f || step <= 0.f) return 0.f;
    return 1.f - std::pow(1.f / (1.f + drag * step), 1.f / step);
  };
  r.rb->setDamping(damping(body.drag), damping(body.angularDrag));
  r.builtDrag = body.drag;
  r.builtAngularDrag = body.angularDrag;
  r.builtStep = step;
}

void PhysicsWorld::Impl::remember(ColliderRecord& c, Vec3 scale) {
  c.builtShape = c.collider->shape();
  c.builtCenter = c.collider->center;
  c.builtScale = scale;
  c.builtFriction = c.collider->friction;
  c.builtBounciness = c.collider->bounciness;
  c.builtTrigger = c.collider->isTrigger;
}

bool PhysicsWorld::Impl::colliderChanged(const ColliderRecord& c) const {
  const Collider& col = *c.collider;
  return c.builtCenter != col.center.value() || c.builtFriction != col.friction || c.builtBounciness != col.bounciness ||
         c.builtTrigger != col.isTrigger || !sameShape(c.builtShape, col.shape());
}

void PhysicsWorld::Impl::placeStandalone(ColliderRecord& c) {
  Vec3 position, scale;
  Quat rotation;
  colliderPlacement(*c.collider, position, rotation, scale);
  const bool trigger = c.collider->isTrigger;
  if (!c.object || scale != c.builtScale || colliderChanged(c)) {
    if (c.object) dynamics->removeCollisionObject(c.object.get());
    c.shape = makeShape(c.collider->shape(), scale);
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    c.object->setUserPointer(&c);
    int flags = c.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object->setCollisionFlags(flags);
    c.object->setUserIndex((trigger ? kTriggerObject : 0) | (c.owner ? kMovingObject : 0));
    // Triggers stay awake so a body resting inside one keeps being seen; static solids sleep, so
    // bodies resting on them cost nothing until they wake.
    if (trigger)
      c.object->setActivationState(DISABLE_DEACTIVATION);
    else if (!c.owner)
      c.object->setActivationState(ISLAND_SLEEPING);
    applyMaterial(*c.object, *c.collider);
    c.object->setWorldTransform(toBt(position, rotation));
    dynamics->addCollisionObject(c.object.get());
    remember(c, scale);
    c.standalone = true;
  } else {
    c.object->setWorldTransform(toBt(position, rotation));
    dynamics->updateSingleAabb(c.object.get());
  }
  c.placedStamp = c.collider->transform().hierarchyStamp();
}

// --- the step ---------------------------------------------------------------------------------

void PhysicsWorld::Impl::prepareBodies(float step) {
  world.takeMoveLog(movedNodes);
  const uint64_t edits = physicsSettingEdits();
  if (edits != seenSettingEdits || step != lastStep || movedNodes.size() > bodies.size()) checkAllBodies = true;
  seenSettingEdits = edits;
  lastStep = step;
  checkedAllBodies = checkAllBodies;
  if (checkAllBodies) {
    checkAllBodies = false;
    kinematicBodies.clear();
    for (auto& r : bodies) {
      prepareBody(*r, step);
      if (r->body->isKinematic) kinematicBodies.push_back(r.get());
    }
    for (BodyRecord* r : bodiesToCheck) r->queuedForCheck = false;
    bodiesToCheck.clear();
    return;
  }
  for (BodyRecord* r : kinematicBodies) queueCheck(*r);
  for (const Ref<Transform>& node : movedNodes)
    if (const Transform* t = node.get()) queueBodiesBelow(*t);
  std::sort(bodiesToCheck.begin(), bodiesToCheck.end(), [](BodyRecord* a, BodyRecord* b) { return a->order < b->order; });
  for (BodyRecord* r : bodiesToCheck) prepareBody(*r, step);
}

void PhysicsWorld::Impl::queueCheck(BodyRecord& r) {
  if (r.queuedForCheck) return;
  r.queuedForCheck = true;
  bodiesToCheck.push_back(&r);
}

void PhysicsWorld::Impl::queueBodiesBelow(const Transform& node) {
  walk.assign(1, &node);
  while (!walk.empty()) {
    const Transform* t = walk.back();
    walk.pop_back();
    for (auto& component : t->gameObject().components()) {
      if (auto* body = dynamic_cast<RigidBody*>(component.get()); body && body->record_)
        queueCheck(*body->record_);
      else if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->record_ && c->record_->owner)
        queueCheck(*c->record_->owner);
    }
    walk.insert(walk.end(), t->children().begin(), t->children().end());
  }
}

void PhysicsWorld::Impl::prepareBody(BodyRecord& r, float step) {
  RigidBody& body = *r.body;
  bool dirty = r.shapeDirty || body.isKinematic != r.builtKinematic || body.mass != r.builtMass ||
               body.freezeRotation != r.builtFreeze || body.useGravity != r.builtGravity ||
               body.customCenterOfMass != r.builtCustomCom || (body.customCenterOfMass && body.centerOfMass.value() != r.builtCom);
  // A trigger of the body that became solid joins its shape.
  for (ColliderRecord* t : r.triggers) dirty = dirty || !t->collider->isTrigger;
  const Transform& node = body.transform();
  const uint64_t stamp = node.hierarchyStamp();
  if (!dirty) {
    // A collider on the body's own node moves with it by definition.
    for (ColliderRecord* c : r.solids) {
      const Transform& colliderNode = c->collider->transform();
      if (colliderChanged(*c) ||
          (&colliderNode != &node && colliderNode.hierarchyStamp() - stamp != c->relativeStamp)) {
        dirty = true;
        break;
      }
    }
  }
  if (dirty) {
    const btVector3 v = r.rb->getLinearVelocity(), w = r.rb->getAngularVelocity();
    rebuildBody(r, step);
    if (!body.isKinematic) {
      r.rb->setLinearVelocity(v);
      r.rb->setAngularVelocity(w);
    }
    r.movedThisStep = true;
    return;
  }
  if (body.drag != r.builtDrag || body.angularDrag != r.builtAngularDrag || step != r.builtStep) applyDamping(r, step);

  const bool nodeMoved = stamp != r.stamp;
  if (body.isKinematic) {
    if (!nodeMoved && !r.hasMoveTarget && !r.hasRotationTarget) {
      // Still: Bullet's speed for a kinematic body comes from its last move.
      r.rb->setInterpolationWorldTransform(r.rb->getWorldTransform());
      return;
    }
    Pose target = nodePose(body.transform());
    if (r.hasMoveTarget) target.position = r.moveTarget;
    if (r.hasRotationTarget) target.rotation = r.rotationTarget;
    const btTransform next = toBt(target.position + target.rotation * r.com, target.rotation);
    const btTransform previous = r.rb->getWorldTransform();
    r.rb->setWorldTransform(next);
    if ((next.getOrigin() - previous.getOrigin()).length() > kTeleportDistance)
      r.rb->setInterpolationWorldTransform(next);
    else
      r.rb->setInterpolationWorldTransform(previous);
    dynamics->updateSingleAabb(r.rb.get());
    r.movedThisStep = true;
    r.stamp = stamp;
  } else if (nodeMoved || r.hasMoveTarget || r.hasRotationTarget) {
    Pose target = nodePose(body.transform());
    if (r.hasMoveTarget) target.position = r.moveTarget;
    if (r.hasRotationTarget) target.rotation = r.rotationTarget;
    r.rb->setWorldTransform(toBt(target.position + target.rotation * r.com, target.rotation));
    r.rb->setInterpolationWorldTransform(r.rb->getWorldTransform());
    r.rb->activate(true);
    dynamics->updateSingleAabb(r.rb.get());
    r.movedThisStep = true;
    r.hasMoveTarget = r.hasRotationTarget = false;
    writeNode(r);
  }
}

void PhysicsWorld::Impl::prepareStandalone() {
  anyTriggers = false;
  for (ColliderRecord* c : standalone) {
    if (c->owner && !c->collider->isTrigger) continue;  // joins its body's shape
    anyTriggers = anyTriggers || c->collider->isTrigger;
    if (!c->object || colliderChanged(*c) || c->collider->transform().hierarchyStamp() != c->placedStamp)
      placeStandalone(*c);
  }
}

void PhysicsWorld::Impl::writeNode(BodyRecord& r) {
  const btTransform& t = r.rb->getWorldTransform();
  const Quat q = toQuat(t.getRotation());
  Transform& node = r.body->transform();
  node.setRotation(q);
  node.setPosition(toVec(t.getOrigin()) - q * r.com);
  wroteNodes = true;
}

void PhysicsWorld::Impl::writeBack() {
  // Only bodies that were checked or are awake can have moved.
  if (!checkedAllBodies) {
    const auto& moving = dynamics->getNonStaticRigidBodies();
    for (int i = 0; i < moving.size(); ++i)
      if (moving[i]->isActive() && moving[i]->getUserIndex2() == 1)
        queueCheck(*static_cast<BodyRecord*>(moving[i]->getUserPointer()));
    std::sort(bodiesToCheck.begin(), bodiesToCheck.end(),
              [](BodyRecord* a, BodyRecord* b) { return a->depth != b->depth ? a->depth < b->depth : a->order < b->order; });
  }
  for (BodyRecord* r : checkedAllBodies ? writeBackOrder : bodiesToCheck) {
    const bool moved = r->movedThisStep;
    r->movedThisStep = false;
    if (!moved && !r->hasMoveTarget && !r->hasRotationTarget && !r->rb->isActive()) continue;
    RigidBody& body = *r->body;
    if (body.isKinematic) {
      if (r->hasMoveTarget || r->hasRotationTarget) {
        writeNode(*r);
        r->stamp = body.transform().hierarchyStamp();
      }
      r->hasMoveTarget = r->hasRotationTarget = false;
    } else if (r->rb->isActive() || moved) {
      writeNode(*r);
      r->stamp = body.transform().hierarchyStamp();
    }
  }
  // Writing a node moves the nodes below it too, so every dynamic body below another node takes
  // its stamp afresh. A kinematic body keeps its stamp: one whose parent body was just written has
  // been carried along with it, and the next step brings the body to its node (a stowed hook on a
  // truck).
  if (wroteNodes)
    for (BodyRecord* r : nestedBodies)
      if (!r->body->isKinematic) r->stamp = r->body->transform().hierarchyStamp();
  wroteNodes = false;
  for (BodyRecord* r : bodiesToCheck) r->queuedForCheck = false;
  bodiesToCheck.clear();
  // The poses just written are not moves by code.
  world.takeMoveLog(movedNodes);
}

void PhysicsWorld::Impl::step(float dt) {
  wroteNodes = false;
  syncStructure();
  prepareBodies(dt);
  prepareStandalone();
  prepareJoints();
  prepareWheels(dt);
  // Moves, forces, wheels and triggers are the host's once a step; only the solver runs in parts,
  // and the tyres add up what they pass over all of them.
  const float part = dt / PhysicsWorld::kSubSteps;
  dynamics->beginStep(dt);
  for (int i = 0; i < PhysicsWorld::kSubSteps; ++i) {
    dynamics->stepPart(part);
    for (auto& w : wheels)
      if (w->along) w->along->collectImpulse();
  }
  dynamics->endStep();
  finishWheels(dt);
  writeBack();
  deliverTriggers();
}

// --- joints -----------------------------------------------------------------------------------

void PhysicsWorld::Impl::configureJoint(JointRecord& r) {
  Joint& j = *r.joint;
  RigidBody* other = j.connectedBody.get();
  r.configuredFor = j.connectedBody;
  r.configuredAnchor = j.anchor;
  const Pose a = nodePose(j.transform());
  const Pose b = other ? nodePose(other->transform()) : Pose{};
  if (j.autoConfigureConnectedAnchor) {
    const Vec3 anchorWorld = j.transform().transformPoint(j.anchor);
    j.connectedAnchor = other ? other->transform().inverseTransformPoint(anchorWorld) : anchorWorld;
  }
  r.zeroRotation = glm::inverse(b.rotation) * a.rotation;
  destroyConstraint(r);
}

void PhysicsWorld::Impl::destroyConstraint(JointRecord& r) {
  if (r.constraint) dynamics->removeConstraint(r.constraint.get());
  r.constraint.reset();
  r.rope = nullptr;
  r.axes = nullptr;
  if (r.a && r.a->rb) r.a->rb->activate(true);
  r.a = r.b = nullptr;
}

namespace {
bool isRope(const AxisMotion m[6]) {
  int limited = 0, locked = 0;
  for (int i = 0; i < 3; ++i) {
    limited += m[i] == AxisMotion::Limited;
    locked += m[i] == AxisMotion::Locked;
  }
  return (limited == 1 && locked == 2) || limited == 3;
}

btMatrix3x3 jointFrame(const AxisJoint& j) {
  Vec3 x = glm::length(j.axis) > 1e-6f ? glm::normalize(j.axis) : kRight;
  Vec3 y = j.secondaryAxis - x * glm::dot(j.secondaryAxis, x);
  y = glm::length(y) > 1e-6f ? glm::normalize(y) : (std::abs(x.y) < 0.9f ? glm::normalize(kUp - x * x.y) : kForward);
  Vec3 z = glm::cross(x, y);
  return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

void setAxisLimits(btGeneric6DofSpring2Constraint& c, const AxisJoint& j) {
  const float d = std::max(0.f, j.linearLimit.distance);
  const float a = glm::radians(std::clamp(j.angularLimit, 0.f, 180.f));
  btVector3 lo, hi, alo, ahi;
  const AxisMotion motions[6] = {j.xMotion, j.yMotion, j.zMotion, j.angularXMotion, j.angularYMotion, j.angularZMotion};
  for (int i = 0; i < 3; ++i) {
    switch (motions[i]) {
      case AxisMotion::Locked: lo[i] = hi[i] = 0; break;
      case AxisMotion::Limited: lo[i] = -d; hi[i] = d; break;
      case AxisMotion::Free: lo[i] = 1; hi[i] = -1; break;
    }
    switch (motions[i + 3]) {
      case AxisMotion::Locked: alo[i] = ahi[i] = 0; break;
      case AxisMotion::Limited: alo[i] = -a; ahi[i] = a; break;
      case AxisMotion::Free: alo[i] = 1; ahi[i] = -1; break;
    }
  }
  c.setLinearLowerLimit(lo);
  c.setLinearUpperLimit(hi);
  c.setAngularLowerLimit(alo);
  c.setAngularUpperLimit(ahi);
  for (int i = 0; i < 3; ++i) c.setBounce(i, std::clamp(j.linearLimit.bounciness, 0.f, 1.f));
}
}  // namespace

void PhysicsWorld::Impl::buildConstraint(JointRecord& r, BodyRecord& a, BodyRecord& b) {
  Joint& j = *r.joint;
  const Pose pa = nodePose(a.body->transform());
  const Pose pb = nodePose(b.body->transform());
  // Anchors in each body's frame (the frame sits at the centre of mass, turned like the node).
  const Vec3 anchorWorld = j.transform().transformPoint(j.anchor);
  const Vec3 connectedWorld = b.body->transform().transformPoint(j.connectedAnchor);
  const Vec3 pivotA = glm::inverse(pa.rotation) * (anchorWorld - pa.position) - a.com;
  const Vec3 pivotB = glm::inverse(pb.rotation) * (connectedWorld - pb.position) - b.com;
  const btQuaternion zero = toBt(r.zeroRotation);

  if (auto* axis = dynamic_cast<AxisJoint*>(&j)) {
    const AxisMotion motions[6] = {axis->xMotion, axis->yMotion, axis->zMotion,
                                   axis->angularXMotion, axis->angularYMotion, axis->angularZMotion};
    const btMatrix3x3 frame = jointFrame(*axis);
    if (isRope(motions)) {
      auto rope = std::make_unique<RopeConstraint>(*a.rb, *b.rb, toBt(pivotA), toBt(pivotB), zero, frame);
      rope->setLength(axis->linearLimit.distance);
      for (int i = 0; i < 3; ++i) rope->lockAngular(i, motions[i + 3] == AxisMotion::Locked);
      r.rope = rope.get();
      r.constraint = std::move(rope);
    } else {
      btTransform frameA(frame, toBt(pivotA));
      btTransform frameB(btMatrix3x3(zero) * frame, toBt(pivotB));
      auto c = std::make_unique<btGeneric6DofSpring2Constraint>(*a.rb, *b.rb, frameA, frameB, RO_XYZ);
      setAxisLimits(*c, *axis);
      r.axes = c.get();
      r.constraint = std::move(c);
    }
    std::copy(motions, motions + 6, r.builtMotion);
    r.builtAxis = axis->axis;
    r.builtSecondary = axis->secondaryAxis;
    r.builtLimit = axis->linearLimit;
    r.builtAngularLimit = axis->angularLimit;
  } else {
    btTransform frameA(btQuaternion::getIdentity(), toBt(pivotA));
    btTransform frameB(zero, toBt(pivotB));
    r.constraint = std::make_unique<btFixedConstraint>(*a.rb, *b.rb, frameA, frameB);
  }
  r.constraint->setOverrideNumSolverIterations(kJointIterations);
  dynamics->addConstraint(r.constraint.get(), true);
  r.a = &a;
  r.b = &b;
  r.versionA = a.version;
  r.versionB = b.version;
  a.rb->activate(true);
  b.rb->activate(true);
}

void PhysicsWorld::Impl::prepareJoints() {
  for (auto& rp : joints) {
    JointRecord& r = *rp;
    Joint& j = *r.joint;
    // Code sets a new joint up field by field in one go; the zero is taken once it has.
    if (!(j.connectedBody == r.configuredFor) || (j.autoConfigureConnectedAnchor && j.anchor != r.configuredAnchor))
      configureJoint(r);
    RigidBody* mine = j.transform().gameObject().getComponent<RigidBody>();
    RigidBody* other = j.connectedBody.get();
    BodyRecord* a = mine ? mine->record_ : nullptr;
    BodyRecord* b = other ? other->record_ : nullptr;
    if (!a || !b || a == b) {
      destroyConstraint(r);
      continue;
    }
    bool rebuild = !r.constraint || r.a != a || r.b != b || r.versionA != a->version || r.versionB != b->version;
    if (auto* axis = dynamic_cast<AxisJoint*>(&j); axis && !rebuild) {
      const AxisMotion motions[6] = {axis->xMotion, axis->yMotion, axis->zMotion,
                                     axis->angularXMotion, axis->angularYMotion, axis->angularZMotion};
      rebuild = !std::equal(motions, motions + 6, r.builtMotion) || axis->axis != r.builtAxis ||
                axis->secondaryAxis != r.builtSecondary;
      if (!rebuild && (!(axis->linearLimit == r.builtLimit) || axis->angularLimit != r.builtAngularLimit)) {
        if (r.rope) r.rope->setLength(axis->linearLimit.distance);
        if (r.axes) setAxisLimits(*r.axes, *axis);
        r.builtLimit = axis->linearLimit;
        r.builtAngularLimit = axis->angularLimit;
        a->rb->activate(true);
      }
    }
    if (rebuild) {
      destroyConstraint(r);
      buildConstraint(r, *a, *b);
    }
    // A body hanging from one that was moved must wake to follow it.
    if (b->movedThisStep) a->rb->activate(true);
    if (a->movedThisStep) b->rb->activate(true);
  }
}

// --- wheels -----------------------------------------------------------------------------------

namespace {
struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
  WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject* own)
      : ClosestRayResultCallback(from, to), own_(own) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == own_ || (o->getUserIndex() & kTriggerObject)) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  const btCollisionObject* own_;
  int part = -1;
};
}  // namespace

Collider* PhysicsWorld::Impl::colliderOf(const btCollisionObject* o, int part) const {
  if (!o) return nullptr;
  if (o->getUserIndex2() == 1) {
    auto* body = static_cast<BodyRecord*>(o->getUserPointer());
    if (body->solids.empty()) return nullptr;
    if (!body->compound) return body->solids[0]->collider;
    if (part >= 0 && part < static_cast<int>(body->solids.size())) return body->solids[part]->collider;
    return body->solids[0]->collider;
  }
  auto* c = static_cast<ColliderRecord*>(o->getUserPointer());
  return c ? c->collider : nullptr;
}

void PhysicsWorld::Impl::destroyRows(WheelRecord& w) {
  if (w.along) dynamics->removeConstraint(w.along.get());
  if (w.across) dynamics->removeConstraint(w.across.get());
  w.along.reset();
  w.across.reset();
  w.groundBody = nullptr;
}

void PhysicsWorld::Impl::prepareWheels(float dt) {
  for (auto& wp : wheels) {
    WheelRecord& w = *wp;
    PhysicsWheel& wheel = *w.wheel;
    w.grounded = false;
    w.hit = WheelHit{};
    if (!w.owner || w.owner->body->isKinematic) {
      if (w.along) w.along->clear();
      if (w.across) w.across->clear();
      continue;
    }
    btRigidBody& chassis = *w.owner->rb;
    Transform& node = wheel.transform();
    const float scale = std::abs(node.lossyScale().y);
    const float radius = std::max(1e-3f, wheel.radius * scale);
    const float travel = std::max(0.f, wheel.suspensionDistance * scale);
    const Vec3 up = glm::normalize(node.up());
    const Vec3 attach = node.transformPoint(wheel.center);
    const float reach = travel + radius;
    const btVector3 from = toBt(attach), to = toBt(attach - up * reach);
    WheelRay ray(from, to, &chassis);
    dynamics->rayTest(from, to, ray);
    const std::array<float, 10> inputs{wheel.center.x, wheel.center.y, wheel.center.z, wheel.radius, wheel.suspensionDistance,
                              wheel.spring, wheel.damper, wheel.steerAngle, wheel.motorTorque, wheel.brakeTorque};
    if (inputs != w.lastInputs || wheel.motorTorque != 0.f) chassis.activate(true);
    w.lastInputs = inputs;

    if (!ray.hasHit()) {
      w.suspensionLength = travel;
      if (w.along) w.along->clear();
      if (w.across) w.across->clear();
      continue;
    }
    const float distance = ray.m_closestHitFraction * reach;
    const Vec3 point = toVec(ray.m_hitPointWorld);
    Vec3 normal = toVec(ray.m_hitNormalWorld);
    normal = glm::length(normal) > 1e-6f ? glm::normalize(normal) : up;
    const btRigidBody* hitBody = btRigidBody::upcast(ray.m_collisionObject);
    btRigidBody* ground = hitBody && hitBody->getInvMass() > 0.f ? const_cast<btRigidBody*>(hitBody) : nullptr;
    Collider* groundCollider = colliderOf(ray.m_collisionObject, ray.part);

    // Suspension: spring on the compression, damper on its speed.
    const float compression = reach - distance;
    w.suspensionLength = std::max(0.f, distance - radius);
    const btVector3 chassisPoint = chassis.getVelocityInLocalPoint(toBt(attach) - chassis.getCenterOfMassPosition());
    btVector3 groundPoint(0, 0, 0);
    if (ground) groundPoint = ground->getVelocityInLocalPoint(toBt(point) - ground->getCenterOfMassPosition());
    const Vec3 relative = toVec(chassisPoint - groundPoint);
    const float closing = -glm::dot(relative, up);
    const float load = std::max(0.f, wheel.spring * compression + wheel.damper * closing);
    chassis.applyForce(toBt(up * load), toBt(attach) - chassis.getCenterOfMassPosition());
    if (ground) ground->applyForce(toBt(-up * load), toBt(point) - ground->getCenterOfMassPosition());

    // The tyre's frame on the ground.
    const Vec3 steered = angleAxis(wheel.steerAngle, up) * node.forward();
    Vec3 forward = steered - normal * glm::dot(steered, normal);
    forward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::normalize(node.forward());
    const Vec3 sideways = glm::normalize(glm::cross(normal, forward));

    const float groundFriction = groundCollider ? std::max(0.f, groundCollider->friction.value()) : 0.6f;
    const float gripAlong = std::max(0.f, wheel.forwardFriction) * groundFriction * load * dt;
    const float gripAcross = std::max(0.f, wheel.sidewaysFriction) * groundFriction * load * dt;
    // Brake and drive as impulses over the step, held within the grip. The brake is compared, not
    // divided, so the largest float stays finite.
    const float brakeTorque = std::max(0.f, wheel.brakeTorque);
    const float brakeImpulse = brakeTorque * dt >= gripAlong * radius ? gripAlong : brakeTorque * dt / radius;
    const float driveImpulse = std::clamp(wheel.motorTorque * dt / radius, -gripAlong, gripAlong);
    w.brakeImpulse = brakeImpulse;
    w.frictionImpulse = gripAlong;

    btRigidBody& groundRb = ground ? *ground : btTypedConstraint::getFixedBody();
    if (w.groundBody != &groundRb || !w.along) {
      destroyRows(w);
      w.along = std::make_unique<TireRow>(chassis, groundRb);
      w.across = std::make_unique<TireRow>(chassis, groundRb);
      dynamics->addConstraint(w.along.get(), false);
      dynamics->addConstraint(w.across.get(), false);
      w.groundBody = &groundRb;
    }
    // The bounds above hold over the whole step; the solver steps it in parts.
    const btVector3 contact = toBt(point);
    const float perPart = 1.f / PhysicsWorld::kSubSteps;
    w.along->set(contact, toBt(forward), std::max(driveImpulse - brakeImpulse, -gripAlong) * perPart,
                 std::min(driveImpulse + brakeImpulse, gripAlong) * perPart);
    w.across->set(contact, toBt(sideways), -gripAcross * perPart, gripAcross * perPart);

    w.grounded = true;
    w.hit.point = point;
    w.hit.normal = normal;
    w.hit.forwardDir = forward;
    w.hit.sidewaysDir = sideways;
    w.hit.force = load;
    w.hit.collider = groundCollider;
  }
}

void PhysicsWorld::Impl::finishWheels(float dt) {
  for (auto& wp : wheels) {
    WheelRecord& w = *wp;
    PhysicsWheel& wheel = *w.wheel;
    const float scale = std::abs(wheel.transform().lossyScale().y);
    const float radius = std::max(1e-3f, wheel.radius * scale);
    const float inertia = std::max(1e-3f, 0.5f * std::max(wheel.mass, 1e-3f) * radius * radius);
    const float motor = wheel.motorTorque;
    const float brake = std::max(0.f, wheel.brakeTorque);
    float omega = w.omega;
    if (w.grounded && w.owner) {
      btRigidBody& chassis = *w.owner->rb;
      const btVector3 contact = toBt(w.hit.point);
      btVector3 v = chassis.getVelocityInLocalPoint(contact - chassis.getCenterOfMassPosition());
      if (w.groundBody && w.groundBody->getInvMass() > 0.f)
        v -= w.groundBody->getVelocityInLocalPoint(contact - w.groundBody->getCenterOfMassPosition());
      const float along = glm::dot(toVec(v), w.hit.forwardDir);
      const float across = glm::dot(toVec(v), w.hit.sidewaysDir);
      const float applied = w.along ? w.along->impulse() : 0.f;
      const bool sliding = w.frictionImpulse > 0.f && std::abs(applied) >= w.frictionImpulse * 0.999f;
      if (!sliding) {
        omega = along / radius;
      } else if (brake * dt >= w.frictionImpulse * radius) {
        omega = 0.f;  // locked by the brake, skidding
      } else {
        // Spinning under more torque than the grip passes on.
        const float grip = applied / dt * radius;
        omega += (motor - grip) / inertia * dt;
        if (motor > 0.f) omega = std::max(omega, along / radius);
        if (motor < 0.f) omega = std::min(omega, along / radius);
      }
      const float reference = std::max(std::abs(along), 1.f);
      w.hit.forwardSlip = (omega * radius - along) / reference;
      w.hit.sidewaysSlip = across / reference;
    } else {
      omega += motor / inertia * dt;
      // The brake and the bearings slow it, never past standing still.
      const float slowing = brake * dt + std::max(0.f, wheel.dampingRate) * std::abs(omega) * dt;
      if (slowing >= std::abs(omega) * inertia)
        omega = 0.f;
      else
        omega -= std::copysign(slowing / inertia, omega);
    }
    constexpr float kMaxOmega = 1000.f;  // rad/s: a wheel spun by a motor in the air stays finite
    w.omega = std::clamp(omega, -kMaxOmega, kMaxOmega);
    w.spin = wrap(w.spin + glm::degrees(w.omega) * dt, 360.f);
  }
}

// --- triggers ---------------------------------------------------------------------------------

void PhysicsWorld::Impl::deliverTriggers() {
  if (!anyTriggers && pairs.empty()) return;
  std::vector<TriggerPair> now;
  const int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    if (!((o0->getUserIndex() | o1->getUserIndex()) & kTriggerObject)) continue;
    // The broad phase pairs boxes around shapes; only a contact the narrow phase found counts.
    int touching = -1;
    for (int p = 0; p < m->getNumContacts() && touching < 0; ++p)
      if (m->getContactPoint(p).getDistance() <= 0.f) touching = p;
    if (touching < 0) continue;
    const btManifoldPoint& point = m->getContactPoint(touching);
    Collider* c0 = colliderOf(o0, point.m_index0);
    Collider* c1 = colliderOf(o1, point.m_index1);
    if (!c0 || !c1 || !c0->record_ || !c1->record_) continue;
    if (!(o0->getUserIndex() & kTriggerObject)) std::swap(c0, c1);
    // Two triggers meet once, in a fixed order.
    if (c1->isTrigger && c1->record_->order < c0->record_->order) std::swap(c0, c1);
    now.push_back({c0->refAs<Collider>(), c1->refAs<Collider>(), c0->record_->order, c1->record_->order});
  }
  auto less = [](const TriggerPair& a, const TriggerPair& b) {
    return a.triggerOrder != b.triggerOrder ? a.triggerOrder < b.triggerOrder : a.otherOrder < b.otherOrder;
  };
  auto same = [](const TriggerPair& a, const TriggerPair& b) {
    return a.triggerOrder == b.triggerOrder && a.otherOrder == b.otherOrder;
  };
  std::sort(now.begin(), now.end(), less);
  now.erase(std::unique(now.begin(), now.end(), same), now.end());

  std::vector<std::pair<TriggerPair, int>> events;  // 0 enter, 1 stay, 2 leave
  size_t i = 0, k = 0;
  while (i < pairs.size() || k < now.size()) {
    if (k == now.size() || (i < pairs.size() && less(pairs[i], now[k]))) {
      events.push_back({pairs[i++], 2});
    } else if (i == pairs.size() || less(now[k], pairs[i])) {
      events.push_back({now[k++], 0});
    } else {
      events.push_back({now[k++], 1});
      ++i;
    }
  }
  pairs = std::move(now);
  for (auto& [pair, kind] : events) deliver(pair, kind);
}

void PhysicsWorld::Impl::deliver(const TriggerPair& pair, int kind) {
  auto send = [&](const Ref<Collider>& at, const Ref<Collider>& other) {
    Collider* target = at.get();
    Collider* with = other.get();
    if (!target || !with) return;
    GameObject& object = target->gameObject();
    if (!object.activeInHierarchy() || object.destroyed()) return;
    // Hooks may add or remove components; walk a copy, and skip what went away.
    std::vector<Ref<Component>> listeners;
    for (auto& c : object.components())
      if (c->created && !c->destroyed()) listeners.push_back(c->refAs<Component>());
    for (auto& ref : listeners) {
      Component* c = ref.get();
      Collider* otherNow = other.get();
      if (!c || c->destroyed() || !otherNow) continue;
      const char* hook = kind == 0 ? "trigger enter" : kind == 1 ? "trigger stay" : "trigger leave";
      world.guarded(*c, hook, [&] {
        if (kind == 0) c->onTriggerEnter(*otherNow);
        else if (kind == 1) c->onTriggerStay(*otherNow);
        else c->onTriggerLeave(*otherNow);
      });
    }
  };
  send(pair.trigger, pair.other);
  send(pair.other, pair.trigger);
}

void PhysicsWorld::Impl::leaveAllPairsOf(Collider& c) {
  if (!c.record_) return;
  const uint64_t order = c.record_->order;
  std::vector<TriggerPair> leaving;
  for (auto it = pairs.begin(); it != pairs.end();) {
    if (it->triggerOrder == order || it->otherOrder == order) {
      leaving.push_back(*it);
      it = pairs.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& p : leaving) deliver(p, 2);
}

// --- queries ----------------------------------------------------------------------------------

namespace {
struct QueryRay : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() & kTriggerObject) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  int part = -1;
};
}  // namespace

bool PhysicsWorld::Impl::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) {
  hit = RaycastHit{};
  syncStructure();
  for (auto& b : bodies)
    if (b->shapeDirty) rebuildBody(*b, world.time().fixedDelta);
  prepareStandalone();
  const float length = glm::length(direction);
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
  hit.distance = ray.m_closestHitFraction * maxDistance;
  hit.collider = colliderOf(ray.m_collisionObject, ray.part);
  hit.rigidBody = hit.collider ? hit.collider->attachedRigidBody() : nullptr;
  return true;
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
