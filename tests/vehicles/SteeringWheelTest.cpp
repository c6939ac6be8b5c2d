/*
 * Presses, drags and releases a finger on the wheel's graphic, or overrides the Horizontal axis,
 * then checks the angle and the value SteeringWheel reports. The stop is 200 degrees either way,
 * so the value is the angle divided by 200. Finger angles run clockwise from the top, and a drag
 * adds the change in finger angle to the wheel's own angle, wherever the press landed. Without a
 * finger the wheel moves toward the axis position times 200 at 200 degrees a second, which is 200
 * / 60, about 3.33 degrees, in a 60 Hz frame. Expected numbers in the tests follow from those two
 * rates.
 */
#include <gtest/gtest.h>

#include "host/core/Log.h"
#include "host/ui/PointerTrigger.h"
#include "WheelRig.h"

namespace ly {
namespace {

TEST(SteeringWheelTest, PressingTurnsNothingAndDraggingClockwiseFromTheTopTurnsByTheAngleSwept) {
  WheelRig rig;
  LogCapture log;
  rig.down(rig.at(0.f));
  EXPECT_TRUE(log.contains("tach"));
  EXPECT_FLOAT_EQ(rig.wheel->GetClampedValue(), 0.f) << "a press alone never turns the wheel";
  rig.frames(30);
  EXPECT_FLOAT_EQ(rig.wheel->GetAngle(), 0.f) << "held still, it stays where it is";

  rig.circle(0.f, 90.f);
  EXPECT_NEAR(rig.wheel->GetAngle(), 90.f, 0.01f);
  // 90 of 200 degrees gives 0.45. The graphic's z angle grows anticlockwise, so the same turn
  // reads as -90, wrapped to 270.
  EXPECT_NEAR(rig.wheel->GetClampedValue(), 0.45f, 1e-4f);
  EXPECT_NEAR(rig.graphic->transform().localEuler().z, 270.f, 0.01f) << "a clockwise turn shows clockwise";

  rig.circle(90.f, 30.f);
  EXPECT_NEAR(rig.wheel->GetAngle(), 30.f, 0.01f) << "back the other way";
}

TEST(SteeringWheelTest, PressedAnywhereTheFingersNewAngleCountsNotWhereItWentDown) {
  WheelRig rig;
  rig.down(rig.at(-120.f));
  rig.circle(-120.f, -60.f);
  EXPECT_NEAR(rig.wheel->GetAngle(), 60.f, 0.01f) << "clockwise across the left half turns clockwise";
  // From -60 to 20 the finger sweeps 80 degrees across the top, which adds to the 60 already
  // turned and makes 140.
  rig.circle(-60.f, 20.f);
  EXPECT_NEAR(rig.wheel->GetAngle(), 140.f, 0.01f) << "and on over the top into the right half";
}

TEST(SteeringWheelTest, TheTurnStopsAtTheLimitHoweverFarTheFingerCircles) {
  struct StopCase {
    const char* label;
    float sweep;  // degrees the finger circles, positive clockwise
    float value;
  };
  const StopCase cases[] = {
      {"three turns clockwise and a bit", 3 * 360.f + 30.f, 1.f},
      {"three turns anticlockwise and a bit", -3 * 360.f - 30.f, -1.f},
      {"just past the stop", 230.f, 1.f},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh rig for each case starts the wheel at 0, so one case's stop cannot carry into the
    // next.
    WheelRig rig;
    rig.down(rig.at(0.f));
    rig.circle(0.f, c.sweep);
    EXPECT_FLOAT_EQ(rig.wheel->GetClampedValue(), c.value);
    const float back = c.sweep > 0 ? -20.f : 20.f;  // not back over the top, where the halves meet
    // Sweep past the stop is dropped, not stored. After 230 degrees the wheel stands at 200, and
    // going back to 210 gives 180 at once; a stored excess of 30 would have kept it at the stop.
    rig.circle(c.sweep, c.sweep + back);
    EXPECT_NEAR(rig.wheel->GetAngle(), c.value * 200.f + back, 0.01f) << "turning back leaves the stop at once";
  }
}

TEST(SteeringWheelTest, AFingerNearTheCentreTurnsNothingAndLeavesWithoutAJump) {
  WheelRig rig;
  rig.down(rig.at(0.f));
  rig.circle(0.f, 90.f);
  ASSERT_NEAR(rig.wheel->GetAngle(), 90.f, 0.01f);

  // Into the dead circle and round it: the finger's angle there turns nothing.
  for (float degrees : {135.f, 200.f, 260.f, 135.f}) {
    rig.move(rig.at(degrees, 12.f));
    EXPECT_NEAR(rig.wheel->GetAngle(), 90.f, 0.01f) << degrees;
  }
  // Out again along the angle last seen inside: no jump to make up for the way in.
  rig.move(rig.at(135.f, 70.f));
  // The finger went in at 90 and comes out at 135. Its angle is still followed inside the dead
  // circle, so the change on leaving is 135 - 135 = 0; measured from the way in, the wheel would
  // jump by 45.
  EXPECT_NEAR(rig.wheel->GetAngle(), 90.f, 0.01f);
  rig.circle(135.f, 150.f);
  EXPECT_NEAR(rig.wheel->GetAngle(), 105.f, 0.01f) << "the turn goes on from there";
}

TEST(SteeringWheelTest, ReleasedItSpringsBackToStraightAtItsSpeed) {
  WheelRig rig;
  rig.down(rig.at(0.f));
  rig.circle(0.f, 95.f);
  // The circle ended at 95, so the release position adds the last 5 degrees before the spring
  // starts from 100.
  rig.up(rig.at(100.f));  // the release position counts as a last drag
  // The release's own frame already springs back by one frame's step.
  EXPECT_NEAR(rig.wheel->GetAngle(), 100.f - 200.f / 60.f, 0.01f);
  // With the release's own frame this makes 27 frames, and 27 x 3.33 = 90 degrees taken off the
  // 100. Three more frames complete the 30 that bring it to 0.
  rig.frames(26);
  EXPECT_NEAR(rig.wheel->GetAngle(), 10.f, 0.05f) << "0.45 s after the release";
  rig.frames(3);
  EXPECT_NEAR(rig.wheel->GetAngle(), 0.f, 1e-3f) << "straight after 0.5 s";
  rig.frames(60);
  EXPECT_FLOAT_EQ(rig.wheel->GetAngle(), 0.f) << "and it stays straight";
  EXPECT_NEAR(rig.graphic->transform().localEuler().z, 0.f, 1e-3f);
}

TEST(SteeringWheelTest, TheSteeringAxisTurnsTheWheelWhileNoFingerHoldsIt) {
  WheelRig rig;
  Input& input = rig.world.input();
  input.setAxisOverride("Horizontal", -1.f);
  rig.frames(30);
  EXPECT_NEAR(rig.wheel->GetAngle(), -100.f, 0.01f) << "the keys turn it at the release speed";
  // Half of these frames cover the remaining 100 degrees; the rest push against the stop.
  rig.frames(60);
  EXPECT_FLOAT_EQ(rig.wheel->GetClampedValue(), -1.f) << "up to the stop";
  input.setAxisOverride("Horizontal", 0.5f);
  // From -200 to 100 is 300 degrees, or 90 frames, so 120 leave time to spare.
  rig.frames(120);
  EXPECT_FLOAT_EQ(rig.wheel->GetClampedValue(), 0.5f) << "half the stick, half the lock";

  // A finger takes over: the axis no longer turns the wheel.
  rig.down(rig.at(0.f));
  input.setAxisOverride("Horizontal", -1.f);
  // The drag goes on from the 100 degrees the axis had reached, so 20 more make 120 even with the
  // axis now pulling fully the other way.
  rig.circle(0.f, 20.f);
  EXPECT_NEAR(rig.wheel->GetAngle(), 120.f, 0.01f);
  rig.up(rig.at(20.f));
  input.setAxisOverride("Horizontal", 0.f);
  rig.frames(60);
  EXPECT_FLOAT_EQ(rig.wheel->GetAngle(), 0.f) << "let go of everything, it springs back";
}

TEST(SteeringWheelTest, EventsComeThroughTheGraphicsTriggerAddedOnceAndTheCentreFollowsANewScreen) {
  WheelRig rig;
  GameObject& graphic = rig.graphic->gameObject();
  ASSERT_NE(graphic.getComponent<PointerTrigger>(), nullptr) << "a trigger is added to the graphic";
  EXPECT_EQ(graphic.getComponent<PointerTrigger>()->onDown.listenerCount(), 1);

  // The window grows to a phone's screen: the canvas scales, the graphic moves with it.
  rig.world.system<UiSystem>().setScreenSize({2340.f, 1080.f});
  rig.frame();
  const float scale = graphic.getComponent<RectTransform>()->canvas()->scaleFactor();
  // The stored centre is in pixels of the first screen, so it must grow with the canvas. The
  // finger's radius of 80 is scaled too, which keeps the finger at the same place on the graphic.
  rig.centre *= scale;
  const Vec2 top = rig.centre + Vec2(0.f, 80.f * scale);
  rig.down(top);
  for (float degrees = 5.f; degrees <= 90.f; degrees += 5.f) {
    const float r = degrees * 3.14159265f / 180.f;
    rig.move(rig.centre + Vec2(std::sin(r), std::cos(r)) * 80.f * scale);
  }
  EXPECT_NEAR(rig.wheel->GetAngle(), 90.f, 0.01f);
}

TEST(SteeringWheelTest, WithoutItsGraphicTheKeysStillTurnItAndTheGapIsLogged) {
  registerAllComponents();
  World world;
  LogCapture log;
  // No graphic is assigned here, so the angle has to advance without one: 30 frames x 3.33 = 100.
  auto& wheel = world.createObject("Car").addComponent<SteeringWheel>();
  world.input().setAxisOverride("Horizontal", 1.f);
  for (int i = 0; i < 30; ++i) world.tick(1.f / 60.f);
  EXPECT_FALSE(log.errors().empty()) << "the missing graphic is logged";
  EXPECT_NEAR(wheel.GetAngle(), 100.f, 0.01f) << "the value the car reads still follows the keys";
}

}  // namespace
}  // namespace ly
