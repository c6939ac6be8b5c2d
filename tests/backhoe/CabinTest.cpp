/*
 * Checks that a cab's doors and windows each answer a key of their own, one press swinging the
 * part open and the next sending it back. Four nodes are wired to a Cabin on a fresh rig, one
 * frame passes with no key down, and then keys are held and let go between frames ticked by hand.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "BackhoeRig.h"
#include "backhoe/Cabin.h"

namespace ly {
namespace {

// Gives a signed turn, so a right door at -70 degrees compares as -70 even if its Euler angle
// reads 290.
float turnedBy(const Transform& part) { return deltaAngle(0.f, part.localEuler().y); }

TEST(CabinTest, EachKeyPressSwingsItsPartOpenThenShutEasingThereWithTheDoorSound) {
  struct Part {
    const char* label;
    KeyCode key;
    float angle;
  } parts[] = {{"left door", KeyCode::Alpha1, 70.f},
               {"right door", KeyCode::Alpha2, -70.f},
               {"left window", KeyCode::Alpha3, 40.f},
               {"right window", KeyCode::Alpha4, -40.f}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(parts[i].label);
    BackhoeRig rig;
    Cabin& cabin = rig.machine.addComponent<Cabin>();
    cabin.doorS = Clip::load("sounds/door.wav");
    Transform* nodes[4];
    Ref<Transform>* refs[4] = {&cabin.Door_Left, &cabin.Door_Right, &cabin.Window_Left, &cabin.Window_Right};
    KeyCode* keys[4] = {&cabin.keyLeftDoor, &cabin.keyRightDoor, &cabin.keyLeftWindow, &cabin.keyRightWindow};
    float* angles[4] = {&cabin.angelFB_LeftDoor, &cabin.angelFB_RightDoor, &cabin.angelFB_LeftWindow,
                        &cabin.angelFB_RightWindow};
    for (int p = 0; p < 4; ++p) {
      nodes[p] = &rig.node(parts[p].label);
      *refs[p] = BackhoeRig::ref(*nodes[p]);
      *keys[p] = parts[p].key;
      *angles[p] = parts[p].angle;
    }
    rig.frame();
    Transform& part = *nodes[i];

    rig.hold(parts[i].key);
    rig.frame();
    // One frame eases 0.3 x 10 x 0.125 of the way, along the normalised straight line.
    Quat target = angleAxis(parts[i].angle, kUp);
    Quat expected = glm::normalize(Quat(1.f, 0.f, 0.f, 0.f) * (1.f - 0.375f) + target * 0.375f);
    // Unit quaternions for the same turn have a dot product of 1. For a 70 degree door this first
    // step is about 26.0 degrees, where an even turn would give 26.25.
    EXPECT_NEAR(glm::dot(part.localRotation(), expected), 1.f, 1e-6f);
    EXPECT_EQ(rig.sound.oneShotsPlaying(), 1);
    for (int p = 0; p < 4; ++p)
      if (p != i) {
        EXPECT_NEAR(turnedBy(*nodes[p]), 0.f, 1e-4f) << parts[p].label << " stays";
      }

    rig.let(parts[i].key);
    // The key is already up, so the swing must go on by itself; each frame leaves 0.625 of the way
    // still to go.
    rig.frames(60);
    EXPECT_NEAR(turnedBy(part), parts[i].angle, 0.01f) << "open";

    rig.hold(parts[i].key);
    rig.frame();
    rig.let(parts[i].key);
    rig.frames(60);
    EXPECT_NEAR(turnedBy(part), 0.f, 0.01f) << "the second press shuts it";
  }
}

TEST(CabinTest, ASecondPressMidSwingTurnsTheTargetBackAtOnce) {
  BackhoeRig rig;
  Cabin& cabin = rig.machine.addComponent<Cabin>();
  // Starting at 10 tells a door that returns to its starting angle from one that returns to zero.
  Transform& door = rig.node("Door", Vec3(0.f), {0.f, 10.f, 0.f});
  cabin.Door_Left = BackhoeRig::ref(door);
  cabin.Door_Right = BackhoeRig::ref(rig.node("RightDoor"));
  cabin.Window_Left = BackhoeRig::ref(rig.node("LeftWindow"));
  cabin.Window_Right = BackhoeRig::ref(rig.node("RightWindow"));
  cabin.keyLeftDoor = KeyCode::Alpha1;
  cabin.angelFB_LeftDoor = 80.f;
  rig.frame();
  rig.hold(KeyCode::Alpha1);
  rig.frame();
  rig.let(KeyCode::Alpha1);
  rig.frame();
  // Two frames cover 1 - 0.625 x 0.625, about 0.61 of the way, so the second press comes
  // mid-swing.
  float midSwing = turnedBy(door);
  ASSERT_GT(midSwing, 20.f);
  ASSERT_LT(midSwing, 80.f);
  rig.hold(KeyCode::Alpha1);
  rig.frame();
  EXPECT_LT(turnedBy(door), midSwing) << "already on its way back";
  rig.let(KeyCode::Alpha1);
  rig.frames(60);
  EXPECT_NEAR(turnedBy(door), 10.f, 0.01f) << "back where it started";
}

}  // namespace
}  // namespace ly
