// One physics step: bodies prepared from their components, the world stepped, poses written back.
#include <algorithm>
#include <cmath>

#include "host/physics/PhysicsImpl.h"

namespace ly {

using namespace physics_detail;

namespace {

// A kinematic body whose node jumps further than this in one step was placed, not moved: it
// carries no speed from the jump.
constexpr float kTeleportDistance = 2.f;

}  // namespace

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
               !(body.layer.value() == r.builtLayer) || !(body.mask.value() == r.builtMask) ||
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

void PhysicsWorld::Impl::refreshLayersPresent() {
  const uint64_t edits = physicsSettingEdits();
  if (!layersDirty && edits == layersSeenEdits) return;
  layersDirty = false;
  layersSeenEdits = edits;
  layersPresent = 0;
  for (auto& b : bodies) layersPresent |= b->body->layer.value().bit();
  for (ColliderRecord* c : standalone)
    if (!c->owner || c->collider->isTrigger) layersPresent |= c->collider->layer.value().bit();
}

void PhysicsWorld::Impl::prepareStandalone() {
  anyTriggers = false;
  refreshLayersPresent();
  for (ColliderRecord* c : standalone) {
    if (c->owner && !c->collider->isTrigger) continue;  // joins its body's shape
    if (c->collider->isTrigger && !(c->collider->mask.value().bits & layersPresent)) {
      // Nothing it could meet is in the world: it costs no placing and no pair search.
      if (c->object) {
        leaveAllPairsOf(*c->collider);
        detachCollider(*c);
      }
      continue;
    }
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
  for (auto& j : joints) j->forceSum = Vec3(0.f);
  for (int i = 0; i < PhysicsWorld::kSubSteps; ++i) {
    dynamics->stepPart(part);
    for (auto& w : wheels)
      if (w->along) w->along->collectImpulse();
    // A sleeping island is not solved and keeps its last feedback, the force that holds it at rest.
    for (auto& j : joints)
      if (j->constraint) j->forceSum += toVec(j->feedback.m_appliedForceBodyA);
  }
  dynamics->endStep();
  for (auto& j : joints) j->force = j->forceSum / static_cast<float>(PhysicsWorld::kSubSteps);
  finishWheels(dt);
  writeBack();
  deliverTriggers();
}

}  // namespace ly
