/*
 * Runs a quarter-turn rig and its trailing camera frame by frame and checks yaw, pending angle and
 * camera position. A key press or swipe sets targetAngle, and the following frames work it off one
 * degree at a time until settle() finds the rig idle. Keys go through the world's input and so
 * need a frame, while swipes call the drag hook directly, so their effect can be read before any
 * step is taken.
 */
#include "cameras/CameraFixture.h"
#include "cameras/Rotate90Degrees.h"

namespace ly {
namespace {

class Rotate90DegreesTest : public CameraFixture {
 protected:
  Rotate90DegreesTest()
      : target(world.createObject("Machine")),
        camera(world.createObject("FollowCam")),
        rig(world.createObject("SwipeArea").addComponent<Rotate90Degrees>()) {
    rig.targetObject = target.nodeRef();
    rig._camera = camera.ref();
  }
  float yaw() { return target.transform().euler().y; }
  void swipe(float dx) { rig.onPointerDragBegin(PointerEvent{0, Vec2(300.f, 200.f), Vec2(dx, 0.f)}); }
  void press(KeyCode key) {
    frame([key](Input& in) { in.setKey(key, true); });
    world.input().setKey(key, false);
  }
  // Frames until the rig is idle again, with a step limit.
  int settle() {
    for (int i = 1; i <= 1000; ++i) {
      frame();
      // A zero angle alone is not enough: 89 frames after the press it is 0 while _swipe is still
      // set, and one more frame clears that.
      if (!world.input().anyKeyHeld() && number(rig, "targetAngle") == 0.f && !rig.type()->field("_swipe")->get(rig))
        return i;
    }
    ADD_FAILURE() << "the turn never ended";
    return -1;
  }

  GameObject& target;
  GameObject& camera;
  Rotate90Degrees& rig;
};

TEST_F(Rotate90DegreesTest, KeysTurnAQuarterTurnOneDegreePerFrame) {
  press(KeyCode::E);  // +90 pending: turns the other way about the vertical
  EXPECT_NEAR(yaw(), 359.f, 1e-3f);
  EXPECT_EQ(settle(), 90);  // 89 more steps, then the frame that finds 0
  EXPECT_NEAR(yaw(), 270.f, 1e-3f);
  press(KeyCode::Q);
  settle();
  EXPECT_NEAR(yaw(), 0.f, 1e-3f);
}

TEST_F(Rotate90DegreesTest, KeyPressDuringATurnIsIgnored) {
  press(KeyCode::E);
  for (int i = 0; i < 10; ++i) frame();
  press(KeyCode::E);
  press(KeyCode::Q);
  settle();
  EXPECT_NEAR(yaw(), 270.f, 1e-3f);
}

TEST_F(Rotate90DegreesTest, Swipes) {
  // A left swipe takes 90 off what is pending, 40 - 90 = -50, while a right swipe sets +90 in
  // place of it. The sign of the motion decides, not its length.
  struct Case {
    const char* label;
    float pendingBefore;  // turn already pending when the swipe lands
    float swipeDx;
    float pendingAfter;
  } cases[] = {{"left with 40 of +90 left turns back 50", 40.f, -12.f, -50.f},
               {"right with -180 left replaces it with +90", -180.f, 8.f, 90.f},
               {"left while idle adds -90", 0.f, -1.f, -90.f},
               {"right with +40 left sets +90, not +130", 40.f, 1.f, 90.f},
               {"no horizontal motion counts as right", -90.f, 0.f, 90.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    set(rig, "targetAngle", c.pendingBefore);
    swipe(c.swipeDx);
    EXPECT_EQ(number(rig, "targetAngle"), c.pendingAfter);
    set(rig, "targetAngle", 0.f);
    // Runs the frame that clears _swipe, so the next case starts from an idle rig.
    settle();
  }
}

TEST_F(Rotate90DegreesTest, SwipeLeftMidTurnTurnsTheMachineBack) {
  press(KeyCode::E);
  while (number(rig, "targetAngle") > 40.f) frame();
  // 50 of the 90 degrees are done, so 360 - 50 = 310. The swipe leaves 40 - 90 = -50 pending,
  // which undoes exactly those 50.
  EXPECT_NEAR(yaw(), 310.f, 1e-3f);
  swipe(-20.f);
  settle();
  EXPECT_NEAR(yaw(), 0.f, 1e-3f);
}

TEST_F(Rotate90DegreesTest, CameraTrailsBehindAndAboveLookingAtTheMachine) {
  rig.distance = 20.f;
  rig.height = 5.f;
  rig.distanceSnapTime = 0.f;
  target.transform().setPosition({3.f, 1.f, 4.f});
  for (int i = 0; i < 600; ++i) frame();
  Vec3 cam = camera.transform().position();
  EXPECT_NEAR(cam.x, 3.f, 1e-2f);
  EXPECT_NEAR(cam.y, 6.f, 1e-2f);
  EXPECT_NEAR(cam.z, 4.f - 20.f, 1e-2f);
  Vec3 look = glm::normalize(Vec3(3.f, 1.f, 4.f) - cam);
  EXPECT_NEAR(glm::dot(camera.transform().forward(), look), 1.f, 1e-4f);
}

TEST(SmoothDampAngleTest, TakesTheShortWayAndNeverOvershoots) {
  struct Case {
    const char* label;
    float current, target;
  } cases[] = {{"across 0 upward", 350.f, 10.f}, {"across 0 downward", 10.f, 350.f}, {"plain", 0.f, 90.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    float v = 0.f, a = c.current;
    // The smoothed angle is not wrapped, so the goal must lie on the short way round: 350 to 10
    // ends at 370, and 10 to 350 ends at -10.
    float goal = c.current + deltaAngle(c.current, c.target);
    float previousGap = std::fabs(goal - a);
    for (int i = 0; i < 300; ++i) {
      a = smoothDampAngle(a, c.target, v, 0.3f, 1.f / 60.f);
      float gap = std::fabs(goal - a);
      EXPECT_LE(gap, previousGap + 1e-4f);
      previousGap = gap;
    }
    EXPECT_NEAR(a, goal, 1e-3f);
  }
  float v = 0.f;
  // A step of zero time at the goal must change nothing; a NaN from dividing by the step would
  // fail both checks.
  EXPECT_EQ(smoothDampAngle(5.f, 5.f, v, 0.3f, 0.f), 5.f);
  EXPECT_EQ(v, 0.f);
}

}  // namespace
}  // namespace ly
