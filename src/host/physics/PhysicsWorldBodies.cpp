// The physics world's records of bodies, colliders, wheels and joints, and how they are built.
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>

#include "host/core/FloatText.h"
#include "host/core/Log.h"
#include "host/physics/PhysicsImpl.h"

namespace ly {

using namespace physics_detail;

namespace {

// Volume after scale, which rebuildBody uses to weigh the colliders for the centre of mass and to
// share out the mass. A round shape stays round under uneven scale by taking the largest factor
// across it. A capsule of radius 0.5 and height 2 has a middle of 1 and a volume of about 0.785 +
// 0.524 = 1.309 m³.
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
      // The height includes both caps, so one below two radii leaves just the ball.
      float middle = std::max(0.f, h - 2.f * r);
      return glm::pi<float>() * r * r * middle + 4.f / 3.f * glm::pi<float>() * r * r * r;
    }
    case ColliderShape::Kind::Plane:
      return 0.f;
  }
  return 0.f;
}

// What the physics holds: masses and collider sides outside these ranges are logged and brought to
// the nearest value inside. Bullet's solver takes a body whose inverse mass is below float epsilon
// for a fixed one and skips its contacts with the ground (from about 1.5e7 kg it falls through);
// a box under 2 cm jitters on the ground for ever.
constexpr float kLightestMass = 1e-3f, kHeaviestMass = 1e7f;  // kg
constexpr float kShortestSide = 0.02f, kLongestSide = 1e4f;    // m, after scale

// The sides of a collider's shape after scale: a box's three, else its diameter and length.
std::vector<float> sidesOf(const ColliderShape& s, Vec3 scale) {
  switch (s.kind) {
    case ColliderShape::Kind::Box: return {2.f * s.halfExtents.x * scale.x, 2.f * s.halfExtents.y * scale.y, 2.f * s.halfExtents.z * scale.z};
    case ColliderShape::Kind::Sphere: return {2.f * s.radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)})};
    case ColliderShape::Kind::Capsule:
    case ColliderShape::Kind::Cylinder: {
      int d = std::clamp(s.direction, 0, 2);
      return {2.f * s.radius * std::max(std::abs(scale[(d + 1) % 3]), std::abs(scale[(d + 2) % 3])), s.height * std::abs(scale[d])};
    }
    case ColliderShape::Kind::Plane: return {};
  }
  return {};
}

// Only reports; the clamping itself is done in makeShape. A plane has no sides and is never
// reported.
void checkSides(const Collider& c, const ColliderShape& s, Vec3 scale) {
  std::string sides;
  bool outside = false;
  for (float side : sidesOf(s, scale)) {
    sides += (sides.empty() ? "" : " x ") + shortestText(side);
    // Written as a negated test so that a NaN side counts as outside too.
    outside = outside || !(side >= kShortestSide && side <= kLongestSide);
  }
  if (outside)
    Log::warning("physics", c.typeName() + " on \"" + c.transform().path() + "\": a size of " + sides +
                                " m after scale is outside what the physics holds (sides of 0.02 to 10000 m); it uses the nearest size inside");
}

float heldMass(const RigidBody& body) {
  const float mass = body.mass.value();
  // A NaN mass compares false both ways and goes to the lightest.
  const float held = mass >= kLightestMass ? std::min(mass, kHeaviestMass) : kLightestMass;
  // A kinematic body is spared the warning because rebuildBody gives Bullet zero mass for it.
  if (held != mass && !body.isKinematic)
    Log::warning("physics", "RigidBody on \"" + body.transform().path() + "\": a mass of " + shortestText(mass) +
                                " kg is outside what the physics holds (0.001 to 1e7 kg); it uses " + shortestText(held) + " kg");
  return held;
}

// Builds a new Bullet shape with the scale baked into its dimensions. Radii and half sides are
// held between 0.01 and 5000 m: a box half extent of 0.5 under a scale of 0.01 comes to 0.005 and
// is built as 0.01. The caller owns the result and must keep it while a Bullet object or compound
// points at it.
std::unique_ptr<btCollisionShape> makeShape(const Collider& collider, Vec3 scale) {
  const ColliderShape s = collider.shape();
  checkSides(collider, s, scale);
  // A mirrored (negative) scale builds the same shape as its positive twin.
  Vec3 a = glm::clamp(glm::abs(scale), Vec3(0.f), Vec3(kLongestSide));
  const float shortest = 0.5f * kShortestSide, longest = 0.5f * kLongestSide;
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      const Vec3 half = glm::clamp(glm::abs(s.halfExtents) * a, Vec3(shortest), Vec3(longest));
      auto box = std::make_unique<btBoxShape>(toBt(half));
      // The margin lies inside the box: never more than its thinnest half.
      box->setMargin(std::min(box->getMargin(), std::min({half.x, half.y, half.z})));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::clamp(s.radius * std::max({a.x, a.y, a.z}), shortest, longest));
    case ColliderShape::Kind::Capsule: {
      int d = std::clamp(s.direction, 0, 2);
      float r = std::clamp(s.radius * std::max(a[(d + 1) % 3], a[(d + 2) % 3]), shortest, longest);
      // Bullet's capsule length is the part between the cap centres, so both radii come off:
      // height 2 and radius 0.5 leave 1. A height too short for its caps gives 0, a ball.
      float middle = std::clamp(s.height * a[d] - 2.f * r, 0.f, 2.f * longest);
      if (d == 0) return std::make_unique<btCapsuleShapeX>(r, middle);
      if (d == 2) return std::make_unique<btCapsuleShapeZ>(r, middle);
      return std::make_unique<btCapsuleShape>(r, middle);
    }
    case ColliderShape::Kind::Cylinder: {
      int d = std::clamp(s.direction, 0, 2);
      float r = std::clamp(s.radius * std::max(a[(d + 1) % 3], a[(d + 2) % 3]), shortest, longest);
      float half = std::clamp(0.5f * s.height * a[d], shortest, longest);
      // Bullet takes half extents per axis here, with the half length on the cylinder's own axis:
      // direction 0 gives (half, r, r).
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

// The collider's centre and rotation in the world, and its node's scale.
void colliderPlacement(const Collider& c, Vec3& position, Quat& rotation, Vec3& scale) {
  Vec3 p;
  c.transform().worldPose(p, rotation, scale);
  // The centre is scaled before it is turned: a local (0, 1, 0) under a scale of 2 lies 2 m along
  // the node's up.
  position = p + rotation * (c.center.value() * scale);
}

// Compares exactly, so even the smallest change of a dimension counts as a new shape.
bool sameShape(const ColliderShape& a, const ColliderShape& b) {
  return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius && a.height == b.height &&
         a.direction == b.direction;
}

// Friction and bounciness meet as the product of the two objects' values, so each object carries
// the square root of its collider's: two surfaces then meet with the geometric mean.
void applyMaterial(btCollisionObject& o, const Collider& c) {
  // Frictions of 0.64 and 0.25 are handed over as 0.8 and 0.5 and meet as 0.4. A negative value
  // has no root and is read as 0; bounciness stops at 1, where a bounce gives back all of its
  // speed.
  o.setFriction(std::sqrt(std::max(0.f, c.friction.value())));
  o.setRestitution(std::sqrt(std::clamp(c.bounciness.value(), 0.f, 1.f)));
}

// Number of ancestors, 0 for a root; syncStructure sorts the bodies by it.
int depthOf(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}
}  // namespace

// --- records -----------------------------------------------------------------------------------

BodyRecord* PhysicsWorld::Impl::addBody(RigidBody& body) {
  // Registers the body once; a second call returns the same record. The Bullet body starts with an
  // empty shape and outside the dynamics world: rebuildBody later gives it its real shape, mass
  // and flags and adds it.
  if (body.record_) return body.record_;
  auto r = std::make_unique<BodyRecord>();
  r->body = &body;
  r->order = ++nextOrder;
  btRigidBody::btRigidBodyConstructionInfo info(body.mass, nullptr, nullptr, btVector3(1, 1, 1));
  r->empty = std::make_unique<btEmptyShape>();
  info.m_collisionShape = r->empty.get();
  r->rb = std::make_unique<btRigidBody>(info);
  // PairFilter reads these back: a second user index of 1 tells it that the user pointer is a
  // BodyRecord and not a ColliderRecord.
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

// Makes everything that refers to the record let go before the record is freed: joint constraints,
// wheel rows, colliders, Bullet's world and the lists of raw pointers. Colliders and wheels stay
// registered without an owner, and the dirty flag has syncStructure look for another body above
// them.
void PhysicsWorld::Impl::removeBody(RigidBody& body) {
  BodyRecord* r = body.record_;
  if (!r) return;
  for (auto& j : joints)
    if (j->a == r || j->b == r) destroyConstraint(*j);
  for (auto& w : wheels) {
    if (w->owner == r) w->owner = nullptr;
    // A wheel of another vehicle that stands on this body keeps its owner but loses its rows,
    // since they involve the body about to go.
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
  // Frees the record and its Bullet body, so r must not be used after this.
  bodies.erase(std::find_if(bodies.begin(), bodies.end(), [r](auto& b) { return b.get() == r; }));
  structureDirty = true;
}

// Only registers the collider. Its shape waits until syncStructure has found its owner: a body's
// solids are built in rebuildBody, triggers and ownerless colliders in placeStandalone.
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
  // Comes first, while the collider still has its record.
  leaveAllPairsOf(c);
  // The owner's Bullet shape was built with this collider in it, so the body needs a rebuild;
  // rebuildBody clears the mark.
  if (r->owner) r->owner->shapeDirty = true;
  detachCollider(*r);
  c.record_ = nullptr;
  std::erase(standalone, r);
  colliders.erase(std::find_if(colliders.begin(), colliders.end(), [r](auto& x) { return x.get() == r; }));
  structureDirty = true;
}

// The wheel has no body yet; the next syncStructure finds the nearest one at or above it.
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
  // Unlike a body or collider, a wheel sets no dirty flag when it goes: syncStructure works out
  // nothing for other records from it.
  wheels.erase(std::find_if(wheels.begin(), wheels.end(), [r](auto& x) { return x.get() == r; }));
}

void PhysicsWorld::Impl::addJoint(Joint& j) {
  if (j.record_) return;
  auto r = std::make_unique<JointRecord>();
  r->joint = &j;
  r->order = ++nextOrder;
  j.record_ = r.get();
  // A joint is configured at once instead of waiting for syncStructure. Moving the unique_ptr into
  // the list afterwards leaves the record at the same address, so record_ stays valid.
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

// Called as a component is freed, whatever its type. Each remove method returns early without a
// record, so a component that was deactivated or dropped before costs nothing here.
void PhysicsWorld::Impl::forget(Component& c) {
  if (auto* b = dynamic_cast<RigidBody*>(&c)) removeBody(*b);
  if (auto* col = dynamic_cast<Collider*>(&c)) removeCollider(*col);
  if (auto* w = dynamic_cast<PhysicsWheel*>(&c)) removeWheel(*w);
  if (auto* j = dynamic_cast<Joint*>(&c)) removeJoint(*j);
}

// Takes the collider out of Bullet but leaves its registration and owner alone. The object leaves
// the world before it is deleted, because Bullet keeps a raw pointer to it, and the shape goes
// last because the object points at it. A body's compound is not updated here; a caller that keeps
// the body has to mark it shapeDirty.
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
  // The nearest registered body at or above the collider owns it, so a collider below a nested
  // body goes to that one and not to the outer body. A body without a record, or already
  // destroyed, is passed over and the search goes on upwards.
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
    // The index stays put after a removal: remove erases the entry from this same list and the
    // next one slides into its place.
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
    // Bodies go last, so removeBody has only surviving joints, wheels and colliders to release.
    // Removing a collider or body also sets structureDirty, which makes the part below run in the
    // same call.
    dropDestroyed(colliders, &ColliderRecord::collider, [this](Collider& c) { removeCollider(c); });
    dropDestroyed(joints, &JointRecord::joint, [this](Joint& j) { removeJoint(j); });
    dropDestroyed(wheels, &WheelRecord::wheel, [this](PhysicsWheel& w) { removeWheel(w); });
    dropDestroyed(bodies, &BodyRecord::body, [this](RigidBody& b) { removeBody(b); });
  }
  // From here on the derived lists and owners are worked out afresh, which is needed only after
  // something came or went.
  if (!structureDirty) return;
  structureDirty = false;
  for (auto& b : bodies) b->depth = depthOf(b->body->transform());
  writeBackOrder.clear();
  for (auto& b : bodies) writeBackOrder.push_back(b.get());
  // Outer nodes come before those nested in them, since moving a parent's node carries its
  // children along: depths 2, 0, 1 become 0, 1, 2. The stable sort keeps registration order within
  // one depth.
  std::stable_sort(writeBackOrder.begin(), writeBackOrder.end(),
                   [](BodyRecord* a, BodyRecord* b) { return a->depth < b->depth; });
  nestedBodies.clear();
  for (BodyRecord* b : writeBackOrder)
    if (b->depth > 0) nestedBodies.push_back(b);
  checkAllBodies = true;
  for (auto& c : colliders) {
    // A plane is a static shape in Bullet and cannot move with a body, so it stays ownerless even
    // below one.
    BodyRecord* owner = c->collider->shape().kind == ColliderShape::Kind::Plane ? nullptr : ownerFor(*c->collider);
    if (owner != c->owner) {
      // Both the body that loses the collider and the one that gains it need new shapes and a new
      // centre of mass. Detaching drops the old object, whose flags depended on the old owner.
      if (c->owner) c->owner->shapeDirty = true;
      if (owner) owner->shapeDirty = true;
      detachCollider(*c);
      c->owner = owner;
    }
  }
  // Has to follow the loop above, as the list depends on the owners just set.
  listStandalone();
  layersDirty = true;
  for (auto& w : wheels) {
    BodyRecord* owner = nullptr;
    for (const Transform* t = &w->wheel->transform(); t && !owner; t = t->parent())
      if (auto* body = t->gameObject().getComponent<RigidBody>(); body && body->record_) owner = body->record_;
    if (owner != w->owner) {
      // The rows belong to the former body and are dropped, not carried over to the new one.
      destroyRows(*w);
      w->owner = owner;
    }
  }
}

// Lists the colliders that need a Bullet object of their own: those without a body, and triggers
// even when they have one. A body's solids are missing because they live inside the body's shape.
void PhysicsWorld::Impl::listStandalone() {
  standalone.clear();
  for (auto& c : colliders)
    if (!c->owner || c->collider->isTrigger) standalone.push_back(c.get());
}

// Builds the body again from its components: sorts its colliders, finds the centre of mass, makes
// the shapes and inertia, then sets Bullet's state and records what it was given. It relies on the
// owners set by syncStructure. The body is out of the world while it changes, and adding it back
// registers its new bounds, layer and mask. The step length matters only for damping.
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
  // Runs parallel to r.solids: parts[i] places and weighs r.solids[i].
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
    // Positions are taken in the node's turned but unscaled frame. Volumes 1 and 3 at x = 0 and x
    // = 4 give (0 + 12) / 4 = 3. With no volume at all the centre falls on the node's origin.
    weighted += p.volume * (glm::inverse(node.rotation) * (p.position - node.position));
    parts.push_back(p);
  }
  if (body.customCenterOfMass)
    r.com = body.centerOfMass;
  else
    r.com = totalVolume > 0.f ? weighted / totalVolume : Vec3(0.f);
  // Bullet takes a rigid body's origin as its centre of mass, so the body sits there and not at
  // the node's origin.
  const Vec3 bodyPosition = node.position + node.rotation * r.com;
  const Quat inverseBody = glm::inverse(node.rotation);

  // Shapes, placed in the body frame.
  r.compound.reset();
  btCollisionShape* shape = r.empty.get();
  btVector3 inertia(0, 0, 0);
  const float mass = heldMass(body);
  bool inertiaFromShapes = false;
  if (!r.solids.empty()) {
    std::vector<btTransform> locals;
    for (size_t i = 0; i < r.solids.size(); ++i) {
      ColliderRecord* c = r.solids[i];
      c->shape = makeShape(*c->collider, parts[i].scale);
      remember(*c, parts[i].scale);
      c->relativeStamp = c->collider->transform().hierarchyStamp() - body.transform().hierarchyStamp();
      // Shapes are placed relative to the centre of mass, the origin of the Bullet body.
      locals.push_back(toBt(inverseBody * (parts[i].position - bodyPosition), inverseBody * parts[i].rotation));
    }
    const btTransform& first = locals[0];
    // A lone solid needs no compound if it sits within a micrometre of the centre of mass and is
    // not turned. Both signs of w are accepted because a quaternion and its negative are the same
    // rotation.
    const bool single = r.solids.size() == 1 && first.getOrigin().length2() < 1e-12f &&
                        std::abs(std::abs(first.getRotation().w()) - 1.f) < 1e-7f;
    if (single) {
      shape = r.solids[0]->shape.get();
      r.solids[0]->childIndex = 0;
      shape->calculateLocalInertia(mass, inertia);
    } else {
      r.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(r.solids.size()));
      btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
      // Mass is shared out by volume: 12 kg over volumes 1 and 3 gives 3 and 9 kg. Without any
      // volume the shares are equal.
      for (size_t i = 0; i < r.solids.size(); ++i) {
        // The compound keeps a bare pointer; the collider's record owns the shape.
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
        // The parallel axis rule: a part of 2 kg at (3, 0, 0) adds nothing about x and 2 · 9 = 18
        // about y and z.
        for (int a = 0; a < 3; ++a)
          for (int b = 0; b < 3; ++b) tensor[a][b] += turned[a][b] + partMass * ((a == b ? dd : 0) - d[a] * d[b]);
      }
      // Bullet's body takes one inertia value per body axis, so the terms off the diagonal are not
      // passed on.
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
  // Bullet reads a zero inertia as one that cannot be turned about that axis, hence the small
  // floor.
  inertia.setMax(btVector3(1e-6f, 1e-6f, 1e-6f));

  btRigidBody& rb = *r.rb;
  rb.setCollisionShape(shape);
  rb.setWorldTransform(toBt(bodyPosition, node.rotation));
  rb.setInterpolationWorldTransform(rb.getWorldTransform());
  int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic) {
    // Zero mass makes Bullet set the static flag. Writing the flags afterwards leaves the body
    // kinematic only; in the other order it would end up static as well.
    rb.setMassProps(0, btVector3(0, 0, 0));
    rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setActivationState(DISABLE_DEACTIVATION);
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    rb.setCollisionFlags(flags);
    rb.setMassProps(mass, inertia);
    // A plain setActivationState does not lead out of DISABLE_DEACTIVATION, so a body that was
    // kinematic before would never sleep again without the forced call.
    rb.forceActivationState(ACTIVE_TAG);
    rb.setDeactivationTime(0);
  }
  // setMassProps changes only the local inertia; this brings the world one in line with the new
  // rotation.
  rb.updateInertiaTensor();
  rb.setAngularFactor(body.freezeRotation ? 0.f : 1.f);
  rb.setUserIndex(kinematic ? kMovingObject : (kMovingObject | kDynamicObject));
  // A Bullet body has a single friction and bounciness, so its first registered solid decides for
  // all of them.
  if (!r.solids.empty()) applyMaterial(rb, *r.solids[0]->collider);
  applyDamping(r, step);
  // Set before the body is added, because addRigidBody hands the world's gravity to bodies without
  // this flag. The flag does not clear a gravity given earlier, so that is zeroed after adding.
  rb.setFlags(body.useGravity ? (rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY) : (rb.getFlags() | BT_DISABLE_WORLD_GRAVITY));
  dynamics->addRigidBody(&rb, static_cast<int>(body.layer.value().bit()), static_cast<int>(body.mask.value().bits));
  if (!body.useGravity) rb.setGravity(btVector3(0, 0, 0));
  r.inWorld = true;

  // Keeps the settings this build was made from. The mass is stored as written and not as clamped,
  // so a mass outside the range does not look like a change by itself.
  r.builtMass = body.mass;
  r.builtKinematic = body.isKinematic;
  r.builtFreeze = body.freezeRotation;
  r.builtGravity = body.useGravity;
  r.builtLayer = body.layer;
  r.builtMask = body.mask;
  r.builtCustomCom = body.customCenterOfMass;
  r.builtCom = body.centerOfMass;
  r.shapeDirty = false;
  r.stamp = body.transform().hierarchyStamp();
  ++r.version;

  // A collider that was a solid until now has no object of its own yet.
  for (ColliderRecord* t : r.triggers)
    if (!t->object) placeStandalone(*t);
  // Colliders may have switched between solid and trigger, which decides whether they belong in
  // this list.
  listStandalone();
}

void PhysicsWorld::Impl::applyDamping(BodyRecord& r, float step) {
  RigidBody& body = *r.body;
  // Drag shrinks the speed by 1/(1 + drag·step) each step; Bullet multiplies by (1 - d)^t over t
  // seconds, whatever parts it steps them in.
  auto damping = [step](float drag) {
    // Also keeps a zero step out of the division below. With a drag of 1 and a step of 0.02 s the
    // result is 1 - (1/1.02)^50, about 0.628, which over one step leaves 1/1.02 of the speed.
    if (drag <= 0.f || step <= 0.f) return 0.f;
    return 1.f - std::pow(1.f / (1.f + drag * step), 1.f / step);
  };
  r.rb->setDamping(damping(body.drag), damping(body.angularDrag));
  r.builtDrag = body.drag;
  r.builtAngularDrag = body.angularDrag;
  // The damping depends on the step length as well as the drag, so a different step makes it
  // stale.
  r.builtStep = step;
}

// Stores the values that colliderChanged compares later. The scale is passed in because the caller
// has already worked it out for the shape.
void PhysicsWorld::Impl::remember(ColliderRecord& c, Vec3 scale) {
  c.builtShape = c.collider->shape();
  c.builtCenter = c.collider->center;
  c.builtScale = scale;
  c.builtFriction = c.collider->friction;
  c.builtBounciness = c.collider->bounciness;
  c.builtTrigger = c.collider->isTrigger;
  c.builtLayer = c.collider->layer;
  c.builtMask = c.collider->mask;
}

bool PhysicsWorld::Impl::colliderChanged(const ColliderRecord& c) const {
  const Collider& col = *c.collider;
  // Layer and mask count only for a standalone collider, since one inside a body uses the body's
  // own. Scale is not compared here; placeStandalone does that itself.
  return c.builtCenter != col.center.value() || c.builtFriction != col.friction || c.builtBounciness != col.bounciness ||
         c.builtTrigger != col.isTrigger || !sameShape(c.builtShape, col.shape()) ||
         (c.standalone && (!(c.builtLayer == col.layer.value()) || !(c.builtMask == col.mask.value())));
}

// Gives a standalone collider its Bullet object or moves the one it has. A first placement, a new
// scale or a changed setting makes a new object; otherwise only the pose is written.
void PhysicsWorld::Impl::placeStandalone(ColliderRecord& c) {
  Vec3 position, scale;
  Quat rotation;
  colliderPlacement(*c.collider, position, rotation, scale);
  const bool trigger = c.collider->isTrigger;
  if (!c.object || scale != c.builtScale || colliderChanged(c)) {
    // The old object has to leave the world before its shape and then the object itself are
    // replaced below.
    if (c.object) dynamics->removeCollisionObject(c.object.get());
    c.shape = makeShape(*c.collider, scale);
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    c.object->setUserPointer(&c);
    // A collider that rides on a body is kinematic, as code moves it; one without a body is
    // static. For a trigger the added flag lets overlaps be seen without pushing anything.
    int flags = c.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object->setCollisionFlags(flags);
    // PairFilter reads these bits: a trigger riding on a body also counts as moving, so it meets
    // static objects and resting triggers too.
    c.object->setUserIndex((trigger ? kTriggerObject : 0) | (c.owner ? kMovingObject : 0));
    // Triggers stay awake so a body resting inside one keeps being seen; static solids sleep, so
    // bodies resting on them cost nothing until they wake.
    if (trigger)
      c.object->setActivationState(DISABLE_DEACTIVATION);
    else if (!c.owner)
      c.object->setActivationState(ISLAND_SLEEPING);
    applyMaterial(*c.object, *c.collider);
    // Comes before adding, since Bullet works out the object's first bounds from this pose.
    c.object->setWorldTransform(toBt(position, rotation));
    dynamics->addCollisionObject(c.object.get(), static_cast<int>(c.collider->layer.value().bit()),
                                 static_cast<int>(c.collider->mask.value().bits));
    remember(c, scale);
    c.standalone = true;
  } else {
    c.object->setWorldTransform(toBt(position, rotation));
    // The world does not refresh all bounds by itself, so without this the broadphase would still
    // look for the object at its old place.
    dynamics->updateSingleAabb(c.object.get());
  }
  c.placedStamp = c.collider->transform().hierarchyStamp();
}

}  // namespace ly
