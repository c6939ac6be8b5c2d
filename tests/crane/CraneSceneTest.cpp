/*
 * Plays the crane scene through its on-screen buttons and keys and checks how far the real joints
 * move. Each test first switches on what the controls need, then holds a button for a number of
 * frames, at 60 to the second, and reads positions and angles back by path. Speeds and stops are
 * read from the scene too, so the expected values follow its data. The outrigger test also relies
 * on the physics, and so leaves time for the truck to settle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/HeadlessScene.h"

namespace ly {
namespace {

const std::string kCrane = "CraneTruck/Carrier/TurretMount/Crane";
// Built from kCrane, which therefore has to stay above it: constants in one file are initialised
// from top to bottom.
const std::string kController = kCrane + "#CraneController.";
const std::string kBoom = kCrane + "/Turret/BoomPivot";
const std::string kPanel = "CraneHud/CranePanel#InfoPanelCrane.";
const std::string kOutriggers = kCrane + "/Outriggers/";

float number(const Json& j) { return j.get<float>(); }

// What a player does before the crane buttons work: the crane truck's engine, crane power (P),
// and for everything but the outriggers the hook let out (K).
void readyForCraneWork(HeadlessScene& scene, bool hookOut) {
  scene.call("Power#ONOFFTruckCrane.StartCrane");
  scene.run(1);
  // P must come before K, because the hook key does nothing while crane power is off.
  for (const char* key : hookOut ? std::vector<const char*>{"P", "K"} : std::vector<const char*>{"P"}) {
    // Down and up fall in separate frames, so each key is seen once as a fresh press.
    scene.key(key, true);
    scene.run(1);
    scene.key(key, false);
    scene.run(1);
  }
}

TEST(CraneSceneTest, HoldingTheRaiseButtonTwoSecondsTurnsTheBoomAndCountsTheAngleMeter) {
  HeadlessScene scene("crane");
  scene.run(1);
  readyForCraneWork(scene, true);
  const float speed = number(scene.watch(kController + "speedArrow0"));
  const float lowest = number(scene.watch(kController + "minValueArrow0"));
  const float highest = number(scene.watch(kController + "maxValueArrow0"));
  const float startAngle = number(scene.watch(kBoom + ".localEuler")[0]);
  const int startMeter = scene.watch(kPanel + "meterArrowPos2").get<int>();

  scene.press("CraneHud/Buttons/BoomUp");
  scene.run(120);
  scene.release("CraneHud/Buttons/BoomUp");
  scene.run(30);

  // Two seconds at the scene's speed, held within the stops: from 20 degrees at 10 a second with
  // stops at 0 and 60 this gives 40, and from 50 it would give 60.
  const float expected = std::clamp(startAngle + speed * 2.f, lowest, highest);
  EXPECT_NEAR(number(scene.watch(kBoom + ".localEuler")[0]), expected, 1e-3f);
  // Keeps the test from passing with a boom that already stands at its upper stop and never moves.
  EXPECT_GT(expected, startAngle);
  // The meter counts frames, not degrees: one down for each of the 120 frames held. The 30 frames
  // after the release must add nothing.
  EXPECT_EQ(scene.watch(kPanel + "meterArrowPos2").get<int>(), startMeter - 120);
}

// A button and the key its hint shows do the same thing: each moves its joint the same way.
TEST(CraneSceneTest, EachMotionButtonAndTheKeyItShowsMoveTheSameWay) {
  struct Case {
    const char* button;
    std::string joint;  // whose Euler angle is watched
    // Index into the Euler angles: 0 is x, which raises the boom, and 1 is y, which turns the
    // turret.
    int axis;
  };
  const Case cases[] = {
      {"SlewLeft", kCrane + "/Turret", 1},
      {"SlewRight", kCrane + "/Turret", 1},
      {"BoomUp", kBoom, 0},
      {"BoomDown", kBoom, 0},
  };
  for (const Case& c : cases) {
    const std::string button = std::string("CraneHud/Buttons/") + c.button;
    auto turn = [&](bool byKey) {
      // A new scene for each run, so button and key start from the same pose and their movements
      // can be compared.
      HeadlessScene scene("crane");
      scene.run(1);
      readyForCraneWork(scene, true);
      // Off the boom's lowest stop first, so lowering it shows too.
      scene.press("CraneHud/Buttons/BoomUp");
      scene.run(60);
      scene.release("CraneHud/Buttons/BoomUp");
      scene.run(1);
      const float before = number(scene.watch(c.joint + ".localEuler")[c.axis]);
      // The key is taken from the hint on the button itself, so a hint that names the wrong key
      // fails here.
      const std::string key = scene.watch(button + "/KeyHint#Text.text").get<std::string>();
      if (byKey)
        scene.key(key, true);
      else
        scene.press(button);
      scene.run(30);
      if (byKey)
        scene.key(key, false);
      else
        scene.release(button);
      scene.run(1);
      return number(scene.watch(c.joint + ".localEuler")[c.axis]) - before;
    };
    const float byButton = turn(false);
    const float byKey = turn(true);
    // Without this lower bound, two motions close to zero could agree in sign by rounding alone.
    EXPECT_GT(std::abs(byButton), 0.5f) << c.button;
    // The product is positive only when both moved the same way; the amounts need not match.
    EXPECT_GT(byButton * byKey, 0.f) << c.button << ": button " << byButton << ", key " << byKey;
  }
}

TEST(CraneSceneTest, ExtendingThreeSecondsMovesEverySectionAtOneSpeedTowardItsExtendedPosition) {
  HeadlessScene scene("crane");
  scene.run(1);
  readyForCraneWork(scene, true);
  const float speed = number(scene.watch(kController + "speedArrowFor"));
  Vec3 start[4], target[4];
  for (int i = 0; i < 4; ++i) {
    Json p = scene.watch(kBoom + "/Section" + std::to_string(i) + ".localPosition");
    Json t = scene.watch(kController + "forArrow_" + std::to_string(i));
    start[i] = {number(p[0]), number(p[1]), number(p[2])};
    target[i] = {number(t[0]), number(t[1]), number(t[2])};
  }
  scene.press("CraneHud/Buttons/Extend");
  scene.run(180);
  scene.release("CraneHud/Buttons/Extend");
  scene.run(1);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("section " + std::to_string(i));
    Json p = scene.watch(kBoom + "/Section" + std::to_string(i) + ".localPosition");
    Vec3 now{number(p[0]), number(p[1]), number(p[2])};
    // The whole way this section has to go. At 1.2 a second, three seconds cover 3.6: a way of 5
    // leaves 1.4, and a way of 2 is finished early and leaves 0.
    const float travel = glm::length(target[i] - start[i]);
    EXPECT_NEAR(glm::length(now - start[i]), std::min(travel, speed * 3.f), 1e-3f);
    // The distance moved says nothing about direction, so the distance still to go is checked as
    // well; a section sliding the wrong way would pass the first check and fail this one.
    EXPECT_NEAR(glm::length(target[i] - now), std::max(0.f, travel - speed * 3.f), 1e-3f);
  }
}

TEST(CraneSceneTest, OutriggersOutAndDownLiftTheTruckOffItsWheelsOntoItsJacks) {
  HeadlessScene scene("crane");
  readyForCraneWork(scene, false);
  // Lets the truck come to rest on its wheels first, since both later heights are compared with
  // this one.
  scene.run(60);
  const float restHeight = number(scene.watch("CraneTruck")[0][1]);
  // Beams go out before the jacks go down, four seconds each, and then two seconds pass for the
  // truck to stop rocking.
  scene.press("CraneHud/Buttons/BeamsOut");
  scene.run(4 * 60);
  scene.release("CraneHud/Buttons/BeamsOut");
  scene.press("CraneHud/Buttons/JacksDown");
  scene.run(4 * 60);
  scene.release("CraneHud/Buttons/JacksDown");
  scene.run(2 * 60);
  const float lifted = number(scene.watch("CraneTruck")[0][1]) - restHeight;
  EXPECT_GT(lifted, 0.5f) << "the truck stands higher than on its wheels";
  Json euler = scene.watch("CraneTruck")[1];
  // A slight tilt the other way may be reported as 359.8; measured as a difference from 0 it
  // becomes -0.2 and counts as level.
  EXPECT_LT(std::abs(deltaAngle(0.f, number(euler[0]))), 0.5f) << "and level";
  EXPECT_LT(std::abs(deltaAngle(0.f, number(euler[2]))), 0.5f);
  for (const char* corner : {"FL", "FR", "BL", "BR"}) {
    SCOPED_TRACE(corner);
    EXPECT_NEAR(number(scene.watch(kOutriggers + corner + "/Jack/Foot")[0][1]), 0.04f, 0.03f) << "foot on the ground";
  }

  scene.press("CraneHud/Buttons/JacksUp");
  scene.run(4 * 60);
  scene.release("CraneHud/Buttons/JacksUp");
  scene.run(2 * 60);
  EXPECT_NEAR(number(scene.watch("CraneTruck")[0][1]), restHeight, 0.05f) << "back on its wheels";
}

}  // namespace
}  // namespace ly
