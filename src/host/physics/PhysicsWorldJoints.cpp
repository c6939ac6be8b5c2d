// Joints: Bullet constraints built from the per-axis, fixed and rope joints and rebuilt when they change.
#include <algorithm>
#include <cmath>

#include "host/physics/PhysicsImpl.h"
#include "host/physics/RopeConstraint.h"

namespace ly {

using namespace physics_detail;

namespace {

// Joints that carry heavy loads under light bodies (a load under the hook) need more solver passes
// than contacts do, or the load sags.
constexpr int kJointIterations = 60;

}  // namespace

// Takes the joint's zero from where the bodies stand at this moment, so later limits are measured
// from this pose. prepareJoints calls it when the connected body differs from the recorded one or
// an automatic anchor has moved. With no connected body the world's own frame takes its place.
void PhysicsWorld::Impl::configureJoint(JointRecord& r) {
  Joint& j = *r.joint;
  RigidBody* other = j.connectedBody.get();
  r.configuredFor = j.connectedBody;
  r.configuredAnchor = j.anchor;
  const Pose a = nodePose(j.transform());
  const Pose b = other ? nodePose(other->transform()) : Pose{};
  if (j.autoConfigureConnectedAnchor) {
    const Vec3 anchorWorld = j.transform().transformPoint(j.anchor);
    // The connected anchor is put where the joint's anchor now lies in the world, so both pivots
    // meet at the start. This overwrites any value the joint held.
    j.connectedAnchor = other ? other->transform().inverseTransformPoint(anchorWorld) : anchorWorld;
  }
  // The joint node's rotation as seen from the connected body: with that body at 90 degrees about
  // up and this one at 120, the zero is 30.
  r.zeroRotation = glm::inverse(b.rotation) * a.rotation;
  // The old constraint was built on the previous zero. With it gone, prepareJoints builds a new
  // one in the same pass.
  destroyConstraint(r);
}

// Can be called when nothing is built. The world holds a bare pointer, so the constraint leaves it
// before being freed, and rope and axes are cleared because they point into the same object.
void PhysicsWorld::Impl::destroyConstraint(JointRecord& r) {
  if (r.constraint) dynamics->removeConstraint(r.constraint.get());
  r.constraint.reset();
  r.rope = nullptr;
  r.axes = nullptr;
  r.force = r.forceSum = Vec3(0.f);
  // A sleeping body would stay hanging where the lost joint held it. The record in r.a is read
  // here, so it must still be alive.
  if (r.a && r.a->rb) r.a->rb->activate(true);
  r.a = r.b = nullptr;
}

namespace {
// Looks at the three linear axes alone. One limited with two locked, or three limited, makes a
// rope; two limited with one locked does not, and neither does any free axis.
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
  // Removes the part of the secondary axis that lies along x: axis (1,0,0) with secondary (1,1,0)
  // leaves y = (0,1,0) and z = (0,0,1). A secondary axis that is zero or parallel to x leaves
  // nothing to normalize, hence the fallback below.
  Vec3 y = j.secondaryAxis - x * glm::dot(j.secondaryAxis, x);
  y = glm::length(y) > 1e-6f ? glm::normalize(y) : (std::abs(x.y) < 0.9f ? glm::normalize(kUp - x * x.y) : kForward);
  Vec3 z = glm::cross(x, y);
  // The constructor takes rows, so x, y and z end up as columns and the matrix turns joint axes
  // into body axes.
  return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

// Bullet reads a lower limit above the upper one as a free axis and equal limits as a locked one,
// hence 1 and -1 for Free. Limits lie evenly about the zero pose: a distance of 0.5 allows -0.5 to
// 0.5 on each limited axis.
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

// Expects the old constraint to be gone and the zero rotation taken. The joint becomes a rope, a
// six-axis constraint or, when it is no AxisJoint, a fixed one.
void PhysicsWorld::Impl::buildConstraint(JointRecord& r, BodyRecord& a, BodyRecord& b) {
  Joint& j = *r.joint;
  const Pose pa = nodePose(a.body->transform());
  const Pose pb = nodePose(b.body->transform());
  // Anchors in each body's frame (the frame sits at the centre of mass, turned like the node).
  const Vec3 anchorWorld = j.transform().transformPoint(j.anchor);
  const Vec3 connectedWorld = b.body->transform().transformPoint(j.connectedAnchor);
  // Bullet measures from the centre of mass, so an anchor 2 above the node with the centre 0.5
  // above it gives a pivot at 1.5.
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
      // The typed pointer is taken before ownership moves to r.constraint.
      r.rope = rope.get();
      r.constraint = std::move(rope);
    } else {
      btTransform frameA(frame, toBt(pivotA));
      // Turning the second frame by the zero rotation makes both frames coincide in the world at
      // the zero pose, so the constraint reads no angle there.
      btTransform frameB(btMatrix3x3(zero) * frame, toBt(pivotB));
      auto c = std::make_unique<btGeneric6DofSpring2Constraint>(*a.rb, *b.rb, frameA, frameB, RO_XYZ);
      setAxisLimits(*c, *axis);
      r.axes = c.get();
      r.constraint = std::move(c);
    }
    // prepareJoints compares these copies with the joint to find edits.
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
  // Bullet writes the solved forces through this pointer and step() sums them, so the record must
  // stay put while the constraint lives.
  r.constraint->setJointFeedback(&r.feedback);
  dynamics->addConstraint(r.constraint.get(), true);
  r.a = &a;
  r.b = &b;
  // The pivots depend on each body's centre of mass, so a new version of either body calls for a
  // rebuild.
  r.versionA = a.version;
  r.versionB = b.version;
  a.rb->activate(true);
  b.rb->activate(true);
}

// A fixed joint is known by having a constraint but neither rope nor axes. Only direct partners
// count: a hook of 50 with a load of 400 fixed to it gives 450, and anything fixed to that load is
// left out.
float PhysicsWorld::Impl::hangingMass(const BodyRecord& hung) const {
  // The body itself and the dynamic bodies fixed to it: a hook and the load tied under it.
  float mass = hung.body->mass;
  for (const auto& other : joints) {
    if (!other->constraint || other->rope || other->axes) continue;
    const BodyRecord* partner = other->a == &hung ? other->b : other->b == &hung ? other->a : nullptr;
    if (partner && !partner->body->isKinematic) mass += partner->body->mass;
  }
  return mass;
}

// Must follow prepareBodies, which sets the movedThisStep flags read at the end, and come before
// the solver.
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
    // A constraint needs two different bodies that both have records. Until then the joint stays
    // unbuilt and is looked at again next step.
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
      // New limits go into the live constraint; changed motions or axes can alter its type or
      // frames and need a rebuild.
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
    if (r.rope) {
      // The cast holds because buildConstraint sets rope for an AxisJoint alone.
      auto& axis = static_cast<AxisJoint&>(j);
      r.rope->setHangUpright(axis.hangUpright);
      r.rope->setSwingDamping(axis.swingDamping, axis.swingDamping > 0 || axis.hangUpright ? hangingMass(*a) : 0);
    }
    // A body hanging from one that was moved must wake to follow it.
    if (b->movedThisStep) a->rb->activate(true);
    if (a->movedThisStep) b->rb->activate(true);
  }
}

}  // namespace ly
