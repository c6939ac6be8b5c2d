/*
 * Steps joint components frame by frame under held keys and checks where the moved part ends up
 * and what pitch the rear arm's sound takes. FrontBucket and Ticks share one templated check,
 * which reaches their differently named fields through small accessor structs; FrontLift has its
 * own table for its two sides. Each case builds a new rig, fills in the component, runs one frame
 * with no keys and only then holds the keys, so no key or pitch carries over between cases.
 */
#include <gtest/gtest.h>

#include "RearArronRig.h"
#include "backhoe/FrontBucket.h"
#include "backhoe/FrontLift.h"
#include "backhoe/MotionRules.h"
#include "backhoe/Ticks.h"

namespace ly {
namespace {

// FrontBucket and Ticks are one joint each, laid out alike under their own names.
struct FrontBucketNames {
  using Joint = FrontBucket;
  static constexpr const char* label = "FrontBucket";
  // The accessors return references because the check assigns these fields and later clears the
  // sound again.
  static Ref<Transform>& target(Joint& j) { return j.target; }
  static Ref<RearArron>& sound(Joint& j) { return j.soundT; }
  static Ref<Transform>& end1(Joint& j) { return j.Pis1T; }
  static Ref<Transform>& end2(Joint& j) { return j.Pis2T; }
};
struct TicksNames {
  using Joint = Ticks;
  static constexpr const char* label = "Ticks";
  static Ref<Transform>& target(Joint& j) { return j.target_Ticks; }
  static Ref<RearArron>& sound(Joint& j) { return j.soundR; }
  static Ref<Transform>& end1(Joint& j) { return j.Piston1A; }
  static Ref<Transform>& end2(Joint& j) { return j.Piston2A; }
};

// Steps of 2 degrees a frame about z, from 20 within 0 to 25, on the rear arm's sound.
template <class Names>
void checkKeyChordJoint() {
  SCOPED_TRACE(Names::label);
  using Joint = typename Names::Joint;
  struct Case {
    const char* label;
    std::vector<KeyCode> keys;
    // One frame is run per entry. From 20 the forward chord gives 22 and 24, then 26 is cut to the
    // limit of 25 and stays there. With both keys held, 20 goes to 22 and back to 20 within the
    // frame.
    std::vector<float> anglesAfterEachFrame;
    float pitch;
  } cases[] = {
      {"forward chord up to the limit exactly", {KeyCode::LeftShift, KeyCode::O}, {22, 24, 25, 25}, 1.14f},
      {"back chord", {KeyCode::LeftShift, KeyCode::L}, {18, 16}, 1.14f},
      {"both keys: forward then back in one frame", {KeyCode::LeftShift, KeyCode::O, KeyCode::L},
       {20, 20}, 1.14f},
      {"no chord", {KeyCode::O}, {20}, BackhoeRig::kUntouchedPitch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RearArronRig rig;
    Joint& joint = rig.machine.addComponent<Joint>();
    Transform& part = rig.node("Part", Vec3(0.f), {0.f, 0.f, 20.f});
    Names::target(joint) = BackhoeRig::ref(part);
    Names::sound(joint) = rig.arm.template refAs<RearArron>();
    BackhoeRig::set(joint, "myRotAxis", "ZAxis");
    joint.speed = 16.f;
    joint.minValue = 0.f;
    joint.maxValue = 25.f;
    joint.KeyAB = KeyCode::LeftShift, joint.KeyFOR = KeyCode::O, joint.KeyBAK = KeyCode::L;
    // No key is held yet, so the part is still at 20 when the counted frames begin.
    rig.frame();
    rig.hold(c.keys);
    for (size_t i = 0; i < c.anglesAfterEachFrame.size(); ++i) {
      rig.frame();
      EXPECT_NEAR(part.localEuler().z, c.anglesAfterEachFrame[i], 1e-4f) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(rig.sound.pitch, c.pitch);
  }
  // Its cylinder, the release of a direction key, and a missing rear arm.
  RearArronRig rig;
  Joint& joint = rig.machine.addComponent<Joint>();
  Transform& part = rig.node("Part");
  Transform& barrel = rig.node("Barrel");
  // The rod sits 5 along z from the barrel at the origin, so aiming it at the barrel means facing
  // -z, which the dot product of 1 below confirms.
  Transform& rod = rig.node("Rod", {0.f, 0.f, 5.f});
  Names::target(joint) = BackhoeRig::ref(part);
  Names::end1(joint) = BackhoeRig::ref(barrel);
  Names::end2(joint) = BackhoeRig::ref(rod);
  Names::sound(joint) = rig.arm.template refAs<RearArron>();
  joint.KeyAB = KeyCode::LeftShift, joint.KeyFOR = KeyCode::O;
  joint.speed = 16.f;
  joint.maxValue = 25.f;
  rig.frame();
  EXPECT_NEAR(glm::dot(rod.forward(), Vec3(0.f, 0.f, -1.f)), 1.f, 1e-5f) << "its cylinder is aimed";
  rig.hold({KeyCode::LeftShift, KeyCode::O});
  rig.frame();
  // Only the direction key is let go while LeftShift stays down. That alone must bring the pitch
  // to its resting value on the next frame.
  rig.let(KeyCode::O);
  rig.frame();
  EXPECT_FLOAT_EQ(rig.sound.pitch, MotionRules::kRestingPitch) << "released forward key";

  // Without the rear arm the step is made and the frame ends at the pitch.
  LogCapture log;
  // The reference is cleared after the log capture starts, so the error of the coming frame is
  // recorded.
  Names::sound(joint) = {};
  // LeftShift is still held, so O completes the chord again. The first held frame turned the part
  // to 2 and this one brings it to 4, about x because no axis was set on this joint.
  rig.hold(KeyCode::O);
  rig.frame();
  EXPECT_NEAR(part.localEuler().x, 4.f, 1e-4f);
  EXPECT_FALSE(log.errors().empty());
}

TEST(AuxiliaryJointsTest, FrontBucketAndTicksTurnByKeyChordsWithinTheirLimitsAndPitchTheRearArmsSound) {
  checkKeyChordJoint<FrontBucketNames>();
  checkKeyChordJoint<TicksNames>();
}

TEST(AuxiliaryJointsTest, FrontLiftSlidesEachSideByItsChordsAndPitchesTheRearArmsSound) {
  struct Case {
    const char* label;
    // Holding both direction keys moves 0 to 2 and back to 0, yet still changes the pitch. A chord
    // key of one side with a direction key of the other does neither.
    std::vector<KeyCode> keys;
    float left, right;  // z after one frame, both starting at 0, ends at +-3 and a step of 2
    float pitch;
  } cases[] = {
      {"left forward", {KeyCode::LeftShift, KeyCode::O}, 2, 0, 1.14f},
      {"left back", {KeyCode::LeftShift, KeyCode::L}, -2, 0, 1.14f},
      {"right forward", {KeyCode::LeftControl, KeyCode::P}, 0, 2, 1.14f},
      {"right back", {KeyCode::LeftControl, KeyCode::Semicolon}, 0, -2, 1.14f},
      {"both of the left's keys: forward, then back to the start", {KeyCode::LeftShift, KeyCode::O, KeyCode::L}, 0, 0,
       1.14f},
      {"the right's keys with the left's chord", {KeyCode::LeftShift, KeyCode::P}, 0, 0, BackhoeRig::kUntouchedPitch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RearArronRig rig;
    FrontLift& lift = rig.machine.addComponent<FrontLift>();
    Transform& left = rig.node("SlideL");
    Transform& right = rig.node("SlideR");
    lift.targetA_L = BackhoeRig::ref(left);
    lift.targetB_R = BackhoeRig::ref(right);
    lift.soundG = rig.arm.refAs<RearArron>();
    lift.speed = 16.f;
    lift.forwardPos_L = lift.forwardPos_R = {0.f, 0.f, 3.f};
    lift.rearPos_L = lift.rearPos_R = {0.f, 0.f, -3.f};
    lift.KeyAB_L = KeyCode::LeftShift, lift.KeyFOR_L = KeyCode::O, lift.KeyBAK_L = KeyCode::L;
    lift.KeyAB_R = KeyCode::LeftControl, lift.KeyFOR_R = KeyCode::P, lift.KeyBAK_R = KeyCode::Semicolon;
    rig.frame();
    rig.hold(c.keys);
    rig.frame();
    EXPECT_FLOAT_EQ(left.localPosition().z, c.left);
    // Both sides are checked in each case, so a chord that also moved the opposite slide would
    // fail.
    EXPECT_FLOAT_EQ(right.localPosition().z, c.right);
    EXPECT_FLOAT_EQ(rig.sound.pitch, c.pitch);
    // Three more frames with the keys still held take the slide from 2 past where a full step
    // would reach 4. It has to stop at 3, which the exact comparison checks for the left forward
    // case.
    rig.frames(3);
    if (c.left > 0) {
      EXPECT_EQ(left.localPosition(), Vec3(0.f, 0.f, 3.f)) << "stops exactly on its end";
    }
  }
}

}  // namespace
}  // namespace ly
