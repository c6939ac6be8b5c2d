/*
 * Checks the general-purpose joints and slides that turn or move parts from buttons and key
 * chords. Each case builds a fresh rig, runs an idle frame, presses its inputs once and leaves
 * them held, then compares the part after each frame with whole steps. The classes differ in what
 * they do at a limit and when both direction keys are down, and the expected values pin those
 * differences, so a rule that holds for one class must not be carried over to another.
 */
#include <gtest/gtest.h>

#include "BackhoeRig.h"
#include "backhoe/MovePos.h"
#include "backhoe/MovePos2.h"
#include "backhoe/RotatePosA.h"
#include "backhoe/RotatePosB.h"
#include "backhoe/RotatePosC.h"
#include "backhoe/moveposyeni.h"

namespace ly {
namespace {

// The classes under test share these keys; those with a second moving part use LeftControl as its
// chord.
constexpr KeyCode kChord = KeyCode::LeftShift, kForward = KeyCode::O, kBack = KeyCode::L;

// This joint stops on the limit itself, unlike those that refuse a crossing step: from 24 a step
// of 2 ends at 25. Forward and back both run in one frame, and the clamp comes between them. With
// the limit at 21, 20 goes to 21 and then back to 19, where unclamped steps would cancel out at
// 20.
TEST(GenericControlsTest, RotatePosAClampsOnItsLimitsRunsBothDirectionsAndSwapsReversedLimitsFirst) {
  struct Case {
    const char* label;
    float lower, upper;
    std::vector<const char*> buttons;
    std::vector<KeyCode> keys;
    std::vector<float> anglesAfterEachFrame;  // x, from 20, steps of 2
  } cases[] = {
      {"open button up onto the limit", 0, 25, {"ucacbuton"}, {}, {22, 24, 25, 25}},
      {"close button", 0, 25, {"uckapatbuton"}, {}, {18, 16}},
      {"a button and its chord move twice", 0, 25, {"ucacbuton"}, {kChord, kForward}, {24, 25}},
      {"both keys: forward onto the limit, then back", 0, 21, {}, {kChord, kForward, kBack}, {19, 19}},
      {"reversed limits are put in order before the steps", 25, 0, {"ucacbuton"}, {}, {22, 24, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    BackhoeRig rig;
    RotatePosA& tip = rig.machine.addComponent<RotatePosA>();
    Transform& part = rig.node("Tip", Vec3(0.f), {20.f, 0.f, 0.f});
    tip.target = BackhoeRig::ref(part);
    tip.speed = 16.f;
    tip.minValue = c.lower;
    tip.maxValue = c.upper;
    tip.KeyAB = kChord, tip.KeyFOR = kForward, tip.KeyBAK = kBack;
    rig.frame();
    // A handler is called once, as a finger going down; without its release the button stays held
    // for all the frames below.
    for (const char* b : c.buttons) BackhoeRig::call(tip, b);
    rig.hold(c.keys);
    for (size_t i = 0; i < c.anglesAfterEachFrame.size(); ++i) {
      rig.frame();
      EXPECT_FLOAT_EQ(BackhoeRig::getX(tip, "myRotation"), c.anglesAfterEachFrame[i]) << "frame " << i;
      EXPECT_NEAR(part.localEuler().x, c.anglesAfterEachFrame[i], 1e-4f) << "frame " << i;
    }
  }
}

// MovePos and its twin, moveposyeni: one part sliding between two ends.
template <class Slide>
void checkSlide(const char* label) {
  // The outer trace names the type, so a failure tells which of the two broke as well as which
  // case.
  SCOPED_TRACE(label);
  struct Case {
    const char* label;
    std::vector<const char*> buttons;
    std::vector<KeyCode> keys;
    std::vector<float> zAfterEachFrame;  // from 0, ends at 3 and -3, steps of 1
  } cases[] = {
      {"extend button onto its end", {"birincikoluzaltbuton"}, {}, {1, 2, 3, 3}},
      {"shorten button", {"birincikolkisaltbuton"}, {}, {-1, -2}},
      {"a button and its chord move twice", {"birincikoluzaltbuton"}, {kChord, kForward}, {2, 3}},
      {"both keys: forward then back in one frame", {}, {kChord, kForward, kBack}, {0, 0}},
      {"a key without the chord", {}, {kForward}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    BackhoeRig rig;
    // The template sets fields and calls handlers by the same names on both types, so renaming one
    // in either type breaks this check.
    Slide& slide = rig.machine.addComponent<Slide>();
    Transform& part = rig.node("Section");
    slide.target = BackhoeRig::ref(part);
    // 8 a second over 0.125 s is a step of 1, so the extend button reaches its end at 3 in three
    // frames and stays there.
    slide.speed = 8.f;
    slide.forwardPos = {0.f, 0.f, 3.f};
    slide.rearPos = {0.f, 0.f, -3.f};
    slide.KeyAB = kChord, slide.KeyFOR = kForward, slide.KeyBAK = kBack;
    rig.frame();
    for (const char* b : c.buttons) BackhoeRig::call(slide, b);
    rig.hold(c.keys);
    for (size_t i = 0; i < c.zAfterEachFrame.size(); ++i) {
      rig.frame();
      EXPECT_FLOAT_EQ(part.localPosition().z, c.zAfterEachFrame[i]) << "frame " << i;
    }
  }
}

TEST(GenericControlsTest, MovePosAndItsTwinSlideFromButtonsAndChordsOntoTheirEnds) {
  checkSlide<MovePos>("MovePos");
  checkSlide<moveposyeni>("moveposyeni");
  // Content can name either type, so each needs a registry entry of its own; an alias would make
  // the two lookups equal.
  EXPECT_NE(Registry::instance().find("moveposyeni"), Registry::instance().find("MovePos")) << "two types in content";
}

// Each part has its own ends. The second starts on its forward end at 3, and the first must still
// go on to 2. Going back, both leave their ends in the same frame, to 1 and 2.
TEST(GenericControlsTest, MovePos2SlidesBothPartsAndOneGoesOnWhenTheOtherIsHome) {
  BackhoeRig rig;
  MovePos2& pair = rig.machine.addComponent<MovePos2>();
  Transform& first = rig.node("First");
  Transform& second = rig.node("Second", {0.f, 0.f, 3.f});  // already at its forward end
  pair.target = BackhoeRig::ref(first);
  pair.targetB = BackhoeRig::ref(second);
  pair.speed = 8.f;
  pair.forwardPos = {0.f, 0.f, 2.f};
  pair.rearPos = {0.f, 0.f, -2.f};
  pair.forwardPosB = {0.f, 0.f, 3.f};
  pair.rearPosB = {0.f, 0.f, -3.f};
  pair.KeyAB = kChord, pair.KeyFOR = kForward, pair.KeyBAK = kBack;
  rig.frame();
  rig.hold({kChord, kForward});
  rig.frame();
  EXPECT_FLOAT_EQ(first.localPosition().z, 1.f);
  EXPECT_FLOAT_EQ(second.localPosition().z, 3.f);
  rig.frames(3);
  EXPECT_FLOAT_EQ(first.localPosition().z, 2.f);
  rig.let(kForward);
  rig.hold(kBack);
  rig.frame();
  EXPECT_FLOAT_EQ(first.localPosition().z, 1.f);
  EXPECT_FLOAT_EQ(second.localPosition().z, 2.f);
  // Back is still down, so each part steps forward and back again within the frame and ends where
  // it was.
  rig.hold(kForward);
  rig.frame();
  EXPECT_FLOAT_EQ(first.localPosition().z, 1.f) << "both keys: forward then back";
  EXPECT_FLOAT_EQ(second.localPosition().z, 2.f);
}

// The main arm (steps of 1 within -10 to 10), bucket (steps of 2 within -6 to 6) and linkage.
struct RotatePosBRig : BackhoeRig {
  RotatePosB& arm = machine.addComponent<RotatePosB>();
  Transform& armNode = node("Arm");
  Transform& bucket = node("Bucket");
  // These parts turn about z, so the linkage's starting 10 is the third Euler angle.
  Transform& det = node("Det", Vec3(0.f), {0.f, 0.f, 10.f});
  RotatePosBRig() {
    arm.arm = ref(armNode);
    arm.plate = ref(bucket);
    arm.Det = ref(det);
    arm.armSpeed = 8.f;
    arm.plateSpeed = 16.f;
    arm.minArmAngle = -10.f;
    arm.maxArmAngle = 10.f;
    arm.minPlateAngle = -6.f;
    arm.maxPlateAngle = 6.f;
    arm.KeyAB1 = kChord, arm.KeyFOR1 = kForward, arm.KeyBAK1 = kBack;
    arm.KeyAB2 = KeyCode::LeftControl, arm.KeyFOR2 = kForward, arm.KeyBAK2 = kBack;
  }
  // The order, arm, bucket, linkage, must match the expected values in the cases below.
  std::array<float, 3> angles() { return {getZ(arm, "armRot"), getZ(arm, "plateRot"), getZ(arm, "DetRot")}; }
};

// An arm step turns bucket and linkage the other way by the same amount. A bucket step turns the
// linkage the same way, but by the arm's step: the bucket goes up 2 and the linkage 1, from 10 to
// 11. Setting the arm's speed to 0 shows which speed is used, as the linkage then stays at 10.
TEST(GenericControlsTest, RotatePosBCarriesTheBucketAndLinkageAndItsBucketTurnsTheLinkageAtTheArmsSpeed) {
  struct Case {
    const char* label;
    float armSpeed;
    std::vector<const char*> buttons;
    std::vector<KeyCode> keys;
    std::array<float, 3> after;  // arm, bucket, linkage after one frame; the linkage starts at 10
  } cases[] = {
      {"arm up button", 8, {"anakolkaldirbuton"}, {}, {1, -1, 9}},
      {"arm down button", 8, {"anakolindirbuton"}, {}, {-1, 1, 11}},
      {"bucket up button turns the linkage at the arm's speed", 8, {"onkovakaldirbuton"}, {}, {0, 2, 11}},
      {"bucket down button", 8, {"onkovaindirbuton"}, {}, {0, -2, 9}},
      {"with the arm's speed 0 the linkage stays while the bucket turns", 0, {"onkovakaldirbuton"}, {}, {0, 2, 10}},
      {"a button and its chord move twice", 8, {"anakolkaldirbuton"}, {kChord, kForward}, {2, -2, 8}},
      {"both arm keys: only the forward one", 8, {}, {kChord, kForward, kBack}, {1, -1, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RotatePosBRig rig;
    rig.arm.armSpeed = c.armSpeed;
    rig.frame();
    for (const char* b : c.buttons) BackhoeRig::call(rig.arm, b);
    rig.hold(c.keys);
    rig.frame();
    auto a = rig.angles();
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(a[i], c.after[i]) << i;
    EXPECT_NEAR(rig.det.localEuler().z, c.after[2], 1e-4f);
  }

  // With the limit at 2.5 a step from 2 to 3 is refused, and only then is the back key heard. The
  // arm therefore rocks between 2 and 1 while both keys stay down.
  RotatePosBRig rig;
  rig.arm.maxArmAngle = 2.5f;
  rig.frame();
  rig.hold({kChord, kForward, kBack});
  std::vector<float> arm;
  for (int i = 0; i < 5; ++i) {
    rig.frame();
    arm.push_back(rig.angles()[0]);
  }
  EXPECT_EQ(arm, (std::vector<float>{1, 2, 1, 2, 1})) << "short of the limit, then back when forward is refused";
}

// The plate is carried back by each arm step, while its own steps of 2 stop at 6 and leave the arm
// at 0. With both arm keys and a limit of 1.5, the step from 1 to 2 is refused, so the back key
// returns arm and plate to 0 before forward wins again.
TEST(GenericControlsTest, RotatePosCArmStepsTurnThePlateBackAndPlateStepsLeaveTheArm) {
  struct Case {
    const char* label;
    std::vector<KeyCode> keys;
    float maxArm;
    std::vector<std::array<float, 2>> afterEachFrame;  // arm, plate
  } cases[] = {
      {"arm up", {kChord, kForward}, 10, {{1, -1}, {2, -2}}},
      {"arm down", {kChord, kBack}, 10, {{-1, 1}}},
      {"plate up", {KeyCode::LeftControl, kForward}, 10, {{0, 2}, {0, 4}, {0, 6}, {0, 6}}},
      {"plate down", {KeyCode::LeftControl, kBack}, 10, {{0, -2}}},
      {"both arm keys near a limit", {kChord, kForward, kBack}, 1.5f, {{1, -1}, {0, 0}, {1, -1}}},
      {"reversed limits are put in order", {kChord, kForward}, -10, {{1, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    BackhoeRig rig;
    RotatePosC& joint = rig.machine.addComponent<RotatePosC>();
    Transform& arm = rig.node("Arm");
    Transform& plate = rig.node("Plate");
    joint.arm = BackhoeRig::ref(arm);
    joint.plate = BackhoeRig::ref(plate);
    joint.armSpeed = 8.f;
    joint.plateSpeed = 16.f;
    // A negative upper limit marks the reversed case: -10 is paired with a lower limit of 10,
    // while 10 and 1.5 are paired with -10.
    joint.minArmAngle = c.maxArm < 0 ? 10.f : -10.f;
    joint.maxArmAngle = c.maxArm;
    joint.minPlateAngle = -6.f;
    joint.maxPlateAngle = 6.f;
    joint.KeyAB1 = kChord, joint.KeyFOR1 = kForward, joint.KeyBAK1 = kBack;
    joint.KeyAB2 = KeyCode::LeftControl, joint.KeyFOR2 = kForward, joint.KeyBAK2 = kBack;
    rig.frame();
    rig.hold(c.keys);
    for (size_t i = 0; i < c.afterEachFrame.size(); ++i) {
      rig.frame();
      EXPECT_FLOAT_EQ(BackhoeRig::getZ(joint, "armRot"), c.afterEachFrame[i][0]) << "frame " << i;
      EXPECT_FLOAT_EQ(BackhoeRig::getZ(joint, "plateRot"), c.afterEachFrame[i][1]) << "frame " << i;
    }
  }
}

}  // namespace
}  // namespace ly
