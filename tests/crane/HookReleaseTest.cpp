/*
 * Follows the hook between stowed and hanging: by the toggle key, by direct calls to OnOffHook,
 * and then through the first metres of rope. A release gives the hook a rope joint and a constant
 * force and lets the physics move it; stowing removes both and puts it back at its rest point. The
 * direct calls read onHook_Bool to choose the direction, while the key also needs crane power and,
 * for stowing, a panel that reads zero.
 */
#include <gtest/gtest.h>

#include "crane/PowerRig.h"
#include "host/physics/AxisJoint.h"
#include "host/physics/ConstantForce.h"

namespace ly {
namespace {

// The rope joint exists only while the hook hangs, so its presence is used as the sign of a
// release.
bool released(PowerRig& rig) { return rig.hookObject->getComponent<AxisJoint>() != nullptr; }

TEST(HookReleaseTest, ToggleKeyReleasesWithPowerAndStowsOnlyWithTheHudAtZero) {
  struct Case {
    const char* label;
    bool startOut;  // the hook hangs released before the press
    bool power;
    int angleMeter;
    bool outAfter;
  } cases[] = {{"stowed, power off: nothing", false, false, 0, false},
               {"stowed, power on: released", false, true, 0, true},
               {"released, power off: nothing", true, false, 0, true},
               {"released, angle meter at 3: not stowed", true, true, 3, true},
               {"released, every read-out at 0: stowed", true, true, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PowerRig rig;
    rig.step();
    if (c.startOut) {
      // Brings the hook out with the same key, so the case starts from a state the game itself can
      // reach and not from flags set by hand.
      rig.crane->onOffCrane_Bool = true;
      rig.tap(kHookKey);
      ASSERT_TRUE(released(rig));
    }
    rig.crane->onOffCrane_Bool = c.power;
    // Three steps in a fixed order: the meter is set, the indicator call writes it into the text,
    // and the next step lets the panel work out from the texts whether stowing is allowed.
    // Pressing the key earlier would act on the old answer.
    rig.panel->meterArrowPos2 = c.angleMeter;
    rig.panel->IndicatorCranePos2();
    rig.step();
    rig.tap(kHookKey);
    EXPECT_EQ(released(rig), c.outAfter);
    // Flags, cable, body and force must all change together; a hook that hangs while one of them
    // still says stowed would be left half switched.
    EXPECT_EQ(rig.crane->onHook_Bool, !c.outAfter);
    EXPECT_EQ(rig.field(*rig.crane, "startArrow_Bool"), c.outAfter);
    EXPECT_EQ(rig.dopCable->activeSelf(), !c.outAfter);
    EXPECT_EQ(rig.hookBody->isKinematic, !c.outAfter);
    EXPECT_EQ(rig.hookObject->getComponent<ConstantForce>() != nullptr, c.outAfter);
  }
}

TEST(HookReleaseTest, ReleaseHangsTheHookOnARopeJointUnderTheBoomTip) {
  PowerRig rig;
  rig.step();
  // Called with onHook_Bool still true, which means release; the flag is not changed by the call.
  rig.crane->OnOffHook();
  auto* rope = rig.hookObject->getComponent<AxisJoint>();
  ASSERT_NE(rope, nullptr);
  EXPECT_EQ(rope->xMotion, AxisMotion::Locked);
  EXPECT_EQ(rope->yMotion, AxisMotion::Limited);
  EXPECT_EQ(rope->zMotion, AxisMotion::Locked);
  EXPECT_EQ(rope->angularXMotion, AxisMotion::Free);
  EXPECT_EQ(rope->angularYMotion, AxisMotion::Locked);
  EXPECT_EQ(rope->angularZMotion, AxisMotion::Free);
  EXPECT_EQ(rope->connectedBody.get(), rig.tipBody);
  EXPECT_EQ(rope->anchor, Vec3(0.f, 0.62f, 0.f));
  // The joint starts with no slack whatever payout is stored, so the hook does not drop at the
  // moment of release.
  EXPECT_EQ(rope->linearLimit.distance, 0.f);
  EXPECT_FLOAT_EQ(rig.hookBody->drag, 2.f);
  EXPECT_FALSE(rig.hookBody->isKinematic);
  // Moving the hook alone leaves the keyboard's bookkeeping alone.
  EXPECT_TRUE(rig.crane->onHook_Bool);
  EXPECT_TRUE(rig.dopCable->activeSelf());

  rig.crane->OnOffHook();  // a second release keeps one joint and one force
  rig.step();
  EXPECT_EQ(rig.hookObject->getComponents<AxisJoint>().size(), 1u);
  EXPECT_EQ(rig.hookObject->getComponents<ConstantForce>().size(), 1u);

  // Moved well away from the rest point first, so that the distance check at the end proves the
  // hook was really brought back.
  rig.hookObject->transform().setPosition({3.f, 1.f, 2.f});
  // Has to be cleared by hand, because the direct call takes its direction from this flag: false
  // means stow.
  rig.crane->onHook_Bool = false;
  rig.crane->OnOffHook();
  rig.step();
  EXPECT_EQ(rig.hookObject->getComponent<AxisJoint>(), nullptr);
  EXPECT_EQ(rig.hookObject->getComponent<ConstantForce>(), nullptr);
  EXPECT_TRUE(rig.hookBody->isKinematic);
  EXPECT_NEAR(glm::distance(rig.hookObject->transform().position(), rig.hookRest->position()), 0.f, 1e-4f);
}

TEST(HookReleaseTest, NoDropAfterAReleaseUntilTheFirstHoistingStepAppliesTheStoredPayout) {
  PowerRig rig;
  rig.crane->limitHook = 2.f;  // paid out while stowed
  rig.step();
  const float startY = rig.hookObject->transform().position().y;
  rig.crane->onOffCrane_Bool = true;
  rig.call("hokac");
  // A full second of physics, in which a hook with 2 m of free rope would visibly fall.
  rig.step(60);
  EXPECT_NEAR(rig.hookObject->transform().position().y, startY, 0.02f);

  rig.call("halatindirac");  // one frame of paying out applies 2 m and a little more
  rig.step();
  rig.call("halatindiracdur");
  // Read back after the stop instead of computed, so the expected drop holds whatever the hoisting
  // speed is.
  const float payout = rig.crane->limitHook;
  EXPECT_GT(payout, 2.f);
  // Two seconds for the fall, since the drag on the hook slows it down before the rope comes taut.
  rig.step(120);
  EXPECT_NEAR(rig.hookObject->transform().position().y, startY - payout, 0.05f);
}

TEST(HookReleaseTest, CablesRunBetweenTheirEndNodesAndTheSecondRopeIsAlwaysThin) {
  PowerRig rig;
  // A width far from the expected one shows that the step sets cable 2 itself, while the others
  // keep the 0.5 they were built with.
  rig.cables[2]->widthMultiplier = 3.f;
  rig.step();
  Ref<Transform>* ends[10] = {&rig.crane->pointCable_1A, &rig.crane->pointCable_2A, &rig.crane->pointHook1A,
                              &rig.crane->pointHook2A,   &rig.crane->pointHook1B,   &rig.crane->pointHook2B,
                              &rig.crane->pointHook1C,   &rig.crane->pointHook2C,   &rig.crane->pointHook1D,
                              &rig.crane->pointHook2D};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("cable " + std::to_string(i));
    ASSERT_EQ(rig.cables[i]->pointCount(), 2);
    EXPECT_EQ(rig.cables[i]->points[0], (*ends[2 * i])->position());
    EXPECT_EQ(rig.cables[i]->points[1], (*ends[2 * i + 1])->position());
    EXPECT_FLOAT_EQ(rig.cables[i]->widthMultiplier, i == 2 ? 0.017f : 0.5f);
  }
}

}  // namespace
}  // namespace ly
