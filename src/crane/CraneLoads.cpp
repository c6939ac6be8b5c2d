/*
 * Remembers on the first frame where the boom's middle and the counterweight sit in the truck
 * body's own axes, then adds forces to that body in each later physics step. The rope's force is
 * smoothed into pull_ and pushed down at the boom tip. Each shifting weight becomes two opposite
 * forces, one where it is now and one at its remembered place, so the pair adds a turning moment
 * but no net weight.
 */
#include "crane/CraneLoads.h"

#include <algorithm>

#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/physics/AxisJoint.h"
#include "host/physics/PhysicsWorld.h"

namespace ly {

Vec3 CraneLoads::boomMiddle() const { return (boomRoot->position() + boomTip->position()) * 0.5f; }

void CraneLoads::onFirstFrame() {
  const Transform& truck = truckBody->transform();
  // Kept in the truck's axes so that the rest point travels with the truck; a world position would
  // be left behind once it drives.
  boomRest_ = truck.inverseTransformPoint(boomMiddle());
  if (counterweight) counterweightRest_ = truck.inverseTransformPoint(counterweight->position());
  rested_ = true;
}

void CraneLoads::onPhysicsStep() {
  // Until the first frame has run the rest points are still zero, and the shift would be measured
  // from the body's origin.
  if (!rested_) return;
  RigidBody& truck = *truckBody;
  const Vec3 g = world().system<PhysicsWorld>().gravity();
  const AxisJoint* rope = hook ? hook->getComponent<AxisJoint>() : nullptr;
  const RigidBody* hookBody = hook ? hook->getComponent<RigidBody>() : nullptr;
  if (rope && hookBody) {
    // Jerks and slack moments even out to the weight of what hangs, as long as it neither falls
    // nor climbs away.
    const float weight = hookBody->carriedMass() * glm::length(g);
    // Moves pull_ a fraction of the way to the new force: a 0.02 s step gives 0.02 / 0.5 = 0.04,
    // so a jump from 0 to 10000 N adds 400 N at first. The min keeps a very long step from
    // overshooting.
    pull_ += (std::max(0.f, rope->reactionForce().y) - pull_) * std::min(1.f, world().time().fixedDelta / kPullSettleSeconds);
    // The stored value itself is cut, so a load that gets lighter lowers the pull at once instead
    // of fading. 1000 kg at 9.81 m/s² allows at most 19620 N.
    pull_ = std::min(pull_, kMostPullPerWeight * weight);
  } else {
    // Dropped at once, so a hook let out again builds its pull up from zero.
    pull_ = 0.f;
  }
  truck.addForceAtPosition(ropePull(), boomTip->position());
  // A weight where it is now, and the same weight lifted off where the body's mass holds it.
  auto shift = [&](float mass, Vec3 now, Vec3 restLocal) {
    if (mass <= 0.f) return;
    truck.addForceAtPosition(g * mass, now);
    // With 2000 kg moved 3 m sideways, the pair turns the truck with 2000 * 9.81 * 3 = 58860 N m.
    truck.addForceAtPosition(-g * mass, truck.transform().transformPoint(restLocal));
  };
  shift(boomMass, boomMiddle(), boomRest_);
  if (counterweight) shift(counterweightMass, counterweight->position(), counterweightRest_);
}

void CraneLoads::describe(TypeBuilder<CraneLoads>& t) {
  t.about("Puts the rope's pull at the boom tip and the shifting weights of the boom and counterweight on the crane truck's body, so an overloaded crane tips.");
  using C = CraneLoads;
  t.field("truckBody", &C::truckBody).about("the crane truck's body")
      .field("hook", &C::hook).about("the hook block, whose rope joint pulls on the boom tip")
      .field("boomTip", &C::boomTip).about("the point of the boom the rope hangs from")
      .field("boomRoot", &C::boomRoot).about("the boom's pivot; the boom's weight acts halfway from it to the tip")
      .field("boomMass", &C::boomMass).about("the boom's mass", "kg").range(0, 20000)
      .field("counterweight", &C::counterweight).about("optional: the turret's counterweight, turning with it")
      .field("counterweightMass", &C::counterweightMass).about("the counterweight's mass", "kg").range(0, 20000);
}

}  // namespace ly
