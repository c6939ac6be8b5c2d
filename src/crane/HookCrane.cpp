/*
 * Each call of UpDownHook copies the crane's present rope length into the joint on the hook's own
 * object and then sets the hook's constant force.
 */
#include "crane/HookCrane.h"

#include "crane/CraneController.h"
#include "host/core/Registry.h"
#include "host/physics/AxisJoint.h"
#include "host/physics/ConstantForce.h"

namespace ly {

namespace {
// A token upward push on the hanging hook, in world axes.
constexpr Vec3 kHookLift{0.f, 0.01f, 0.f};
}  // namespace

void HookCrane::UpDownHook() {
  auto* rope = gameObject().getComponent<AxisJoint>();
  // Returning here also passes over Imp, so on this path a missing ConstantForce is reported only
  // while the hook has a rope joint.
  if (!rope) return;
  rope->setLinearLimit({craneControllerScript->limitHook, 0.f, 0.f});
  Imp();
}

void HookCrane::Imp() {
  auto* lift = gameObject().getComponent<ConstantForce>();
  if (!lift) throw MissingReference("the hook has no ConstantForce");
  // Assigned, not added, so repeated calls do not build the force up.
  lift->force = kHookLift;
}

void HookCrane::describe(TypeBuilder<HookCrane>& t) {
  t.about("On the crane's hook: turns the crane's rope payout into the limit of the hook's rope joint.");
  t.field("craneControllerScript", &HookCrane::craneControllerScript).about("the crane whose payout the joint follows");
}

}  // namespace ly
