/*
 * Checks how the crane's rope payout reaches the hook: with a rope joint on the hook, hoisting
 * rewrites the joint's limit, and without one only the stored number changes. Both tests open the
 * key gate by hand and drive the handlers.
 */
#include <gtest/gtest.h>

#include "CraneRig.h"
#include "host/core/Log.h"
#include "host/physics/AxisJoint.h"
#include "host/physics/ConstantForce.h"

namespace ly {
namespace {

TEST(HookCraneTest, HoistingAppliesThePayoutToTheRopeJointOfAReleasedHook) {
  CraneRig rig;
  rig.openKeyGate();
  GameObject& hook = rig.crane->hookCraneScript->gameObject();
  auto& rope = hook.addComponent<AxisJoint>();
  // Values that hoisting must overwrite; starting from zeros would hide a bounciness left
  // untouched.
  rope.setLinearLimit({5.f, 0.5f, 0.2f});
  auto& lift = hook.addComponent<ConstantForce>();
  rig.crane->limitHook = 2.f;
  rig.frame();
  rig.call("halatindirac");
  rig.frame();
  EXPECT_NEAR(rope.linearLimit.distance, 2.f + kFrame, 1e-6f);
  EXPECT_EQ(rope.linearLimit.bounciness, 0.f);
  EXPECT_EQ(rope.linearLimit.contactDistance, 0.f);
  EXPECT_EQ(lift.force, Vec3(0.f, 0.01f, 0.f));
  rig.call("halatindiracdur");
  rig.call("halatkaldirac");
  rig.frames(2);
  // One frame out and two in: 2 + 1/60 - 2/60.
  EXPECT_NEAR(rope.linearLimit.distance, 2.f - kFrame, 1e-6f);
}

TEST(HookCraneTest, StowedHookWithoutJointKeepsStillWhileThePayoutChanges) {
  CraneRig rig;
  rig.openKeyGate();
  GameObject& hook = rig.crane->hookCraneScript->gameObject();
  LogCapture log;
  rig.frame();
  rig.call("halatindirac");
  rig.frames(30);
  EXPECT_NEAR(rig.crane->limitHook, 1.5f, 1e-4f);
  EXPECT_EQ(hook.getComponent<ConstantForce>(), nullptr);
  EXPECT_TRUE(log.errors().empty());
}

}  // namespace
}  // namespace ly
