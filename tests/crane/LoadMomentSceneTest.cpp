// The crane truck overloaded and not, as a player works it in the crane yard: the rope's pull and
// the boom's weight act on the truck, the load moment indicator reads them against the chart and
// the load limiter stops what would overload.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "crane/CapacityChart.h"
#include "crane/CraneController.h"
#include "crane/LoadMomentIndicator.h"
#include "host/audio/AudioSource.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/FixedJoint.h"
#include "host/physics/RigidBody.h"
#include "host/platform/Platform.h"
#include "host/ui/Image.h"
#include "shell/HintLine.h"
#include "support/CraneSteps.h"
#include "support/HeadlessScene.h"
#include "support/ImageCompare.h"

namespace ly {
namespace {

const std::string kCrane = "CraneTruck/Carrier/TurretMount/Crane";
const std::string kIndicator = "CraneHud/LoadMoment";
const char* kWheels[] = {"FL1", "FR1", "FL2", "FR2", "RL1", "RR1", "RL2", "RR2"};
constexpr float kBlockKg = 5000.f;

void holdButton(HeadlessScene& scene, const std::string& button, int frames) {
  scene.press("CraneHud/Buttons/" + button);
  scene.run(frames);
  scene.release("CraneHud/Buttons/" + button);
}

LoadMomentIndicator& indicator(HeadlessScene& scene) { return scene.component<LoadMomentIndicator>(kIndicator); }

// Level from the slew axis to the boom tip, as a tape would measure it.
float measuredRadius(HeadlessScene& scene) {
  const Vec3 out = scene.object(kCrane + "/Turret/BoomPivot/Section3/BoomTip").transform().position() -
                   scene.object(kCrane + "/Turret").transform().position();
  return std::hypot(out.x, out.z);
}

// Engine, crane power, hook out; the outriggers set if asked; the turret a quarter turn round so
// the boom stands over the truck's side, run all the way out and luffed up to `radius`.
void reachOverTheSide(HeadlessScene& scene, bool outriggers, float radius) {
  readyTheCrane(scene);
  if (outriggers) {
    holdButton(scene, "BeamsOut", 4 * 60);
    holdButton(scene, "JacksDown", 4 * 60);
  }
  holdButton(scene, "SlewRight", 450);
  holdButton(scene, "Extend", 1700);
  scene.press("CraneHud/Buttons/BoomUp");
  ASSERT_TRUE(scene.runUntil([&] { return measuredRadius(scene) <= radius; }, 40 * 60));
  scene.release("CraneHud/Buttons/BoomUp");
}

// A 5 t concrete block tied under the hook, `below` metres under the hook's centre.
GameObject& tieBlock(HeadlessScene& scene, float below, float kg = kBlockKg) {
  GameObject& hook = scene.object(kCrane + "/Hook");
  GameObject& block = scene.world().createObject("Block");
  block.transform().setPosition(hook.transform().position() - Vec3(0.f, below, 0.f));
  block.addComponent<BoxCollider>().size = Vec3(1.6f, 1.0f, 1.3f);
  block.addComponent<RigidBody>().mass = kg;
  block.addComponent<FixedJoint>().setConnectedBody(hook.getComponent<RigidBody>()->refAs<RigidBody>());
  return block;
}

float wheelHeight(HeadlessScene& scene, const char* wheel) {
  return scene.object(std::string("CraneTruck/WheelColliders/") + wheel).transform().position().y;
}

float roll(HeadlessScene& scene) {
  return std::abs(deltaAngle(0.f, scene.object("CraneTruck").transform().localEuler().z));
}

TEST(LoadMomentSceneTest, FiveTonnesAtTwelveMetresTipTheTruckOnItsWheelsAndHoldOnItsOutriggers) {
  struct Case {
    const char* label;
    bool outriggers;
  } cases[] = {{"on its wheels", false}, {"on its outriggers", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    HeadlessScene scene("crane");
    reachOverTheSide(scene, c.outriggers, 12.f);
    holdButton(scene, "HookDown", 4 * 60);  // the hook hangs some 6 m under the tip
    scene.run(3 * 60);
    float rest[8];
    for (int i = 0; i < 8; ++i) rest[i] = wheelHeight(scene, kWheels[i]);
    const float rollBefore = roll(scene);
    tieBlock(scene, 1.0f);
    float highestWheel = 0.f, mostRoll = 0.f, mostMoment = 0.f;
    bool alarmed = false;
    const AudioSource& alarm = scene.component<AudioSource>("CraneSounds/OverloadAlarm");
    for (int frame = 0; frame < 5 * 60; ++frame) {
      scene.run(1);
      for (int i = 0; i < 8; ++i) highestWheel = std::max(highestWheel, wheelHeight(scene, kWheels[i]) - rest[i]);
      mostRoll = std::max(mostRoll, roll(scene) - rollBefore);
      mostMoment = std::max(mostMoment, indicator(scene).moment);
      alarmed = alarmed || alarm.isPlaying();
    }
    if (c.outriggers) {
      EXPECT_LT(mostRoll, 2.f) << "the truck stands";
      EXPECT_LT(highestWheel, 0.1f);
      EXPECT_GE(indicator(scene).moment, LoadMomentIndicator::kAmberFrom) << "near its rating";
      EXPECT_LT(indicator(scene).moment, LoadMomentIndicator::kOverload);
      EXPECT_EQ(scene.component<Image>(kIndicator + "/Readout/Lamp").color, LoadMomentIndicator::kAmber);
      EXPECT_FALSE(alarmed);
    } else {
      EXPECT_TRUE(highestWheel > 0.3f || mostRoll > 20.f) << "wheels up " << highestWheel << " m, rolled " << mostRoll;
      EXPECT_GT(mostMoment, 2.f * LoadMomentIndicator::kOverload) << "the chart on the wheels is far below 5 t here";
      EXPECT_TRUE(alarmed);
    }
  }
}

// The indicator's per cent against the chart read by hand at the radius a tape measures, with the
// load the scale says (the block and the hook block), as the boom is luffed in from 12 m to 8 m.
TEST(LoadMomentSceneTest, ThePerCentMatchesTheChartAtThreeRadiiAndTheLampFollowsIt) {
  const std::optional<CapacityChart> chart = CapacityChart::load("crane/rated_capacity.json");
  ASSERT_TRUE(chart.has_value());
  HeadlessScene scene("crane");
  reachOverTheSide(scene, true, 12.f);
  holdButton(scene, "HookDown", 4 * 60);
  scene.run(3 * 60);
  tieBlock(scene, 1.0f);
  const float hanging = kBlockKg + scene.component<RigidBody>(kCrane + "/Hook").mass.value();
  struct Case {
    const char* label;
    float radius;
    Color lamp;
  } cases[] = {{"12 m", 12.f, LoadMomentIndicator::kAmber},
               {"10 m", 10.f, LoadMomentIndicator::kGreen},
               {"8 m", 8.f, LoadMomentIndicator::kGreen}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    scene.press("CraneHud/Buttons/BoomUp");
    ASSERT_TRUE(scene.runUntil([&] { return measuredRadius(scene) <= c.radius; }, 40 * 60));
    scene.release("CraneHud/Buttons/BoomUp");
    scene.run(4 * 60);
    float shown = 0.f, expected = 0.f;
    for (int frame = 0; frame < 60; ++frame) {
      scene.run(1);
      shown += indicator(scene).moment / 60.f;
      expected += 100.f * hanging / chart->capacity(CapacityChart::Setup::Outriggers, measuredRadius(scene), 1.f) / 60.f;
    }
    EXPECT_NEAR(shown, expected, expected * 0.02f);
    EXPECT_NEAR(indicator(scene).radius, measuredRadius(scene), 0.01f);
    EXPECT_NEAR(indicator(scene).load * 1000.f, hanging, hanging * 0.02f);
    EXPECT_EQ(scene.component<Image>(kIndicator + "/Readout/Lamp").color, c.lamp);
  }
}

TEST(LoadMomentSceneTest, TheLimiterRefusesHoistingFiveTonnesAtTwelveMetresOnTheWheelsAndLetsTheBoomLuffUp) {
  HeadlessScene scene("crane");
  reachOverTheSide(scene, false, 12.f);
  GameObject& hook = scene.object(kCrane + "/Hook");
  scene.press("CraneHud/Buttons/HookDown");
  ASSERT_TRUE(scene.runUntil([&] { return hook.transform().position().y < 1.8f; }, 20 * 60));
  scene.release("CraneHud/Buttons/HookDown");
  scene.run(2 * 60);
  // The block on the ground under the hook, tied, and the rope let slack.
  GameObject& block = tieBlock(scene, hook.transform().position().y - 0.5f);
  scene.run(60);
  holdButton(scene, "HookDown", 60);
  scene.run(60);
  indicator(scene).loadLimiter = true;
  const CraneController& crane = scene.component<CraneController>(kCrane);
  const float payout = crane.limitHook;
  const float blockHeight = block.transform().position().y;

  holdButton(scene, "HookUp", 2 * 60);
  scene.run(60);
  EXPECT_FLOAT_EQ(crane.limitHook, payout) << "the rope is not hauled in";
  EXPECT_NEAR(block.transform().position().y, blockHeight, 0.02f) << "the block stays on the ground";
  EXPECT_LT(roll(scene), 2.f);
  EXPECT_NE(scene.component<HintLine>("CraneHud/HintLine").line().find("Load limiter"), std::string::npos);

  const float radius = indicator(scene).radius;
  holdButton(scene, "BoomUp", 2 * 60);
  EXPECT_LT(indicator(scene).radius, radius - 0.5f) << "luffing up brings the load in";
  EXPECT_LT(roll(scene), 2.f);
}

// The lamp as the player sees it at 1280 x 720, the yard's three loads hanging at 12 m on the
// outriggers; the frames are kept for a look.
TEST(LoadMomentSceneTest, TheLampReadsGreenAmberAndRedOnScreen) {
  struct Case {
    const char* label;
    float kg;
    Color lamp;
  } cases[] = {{"green", 2000.f, LoadMomentIndicator::kGreen},
               {"amber", 5000.f, LoadMomentIndicator::kAmber},
               {"red", 5600.f, LoadMomentIndicator::kRed}};
  const std::filesystem::path dir = std::filesystem::path(LIFTYARD_GENERATED_DIR).parent_path() / "lmi-shots";
  std::filesystem::create_directories(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    HeadlessScene scene("crane");
    reachOverTheSide(scene, true, 12.f);
    holdButton(scene, "HookDown", 4 * 60);
    scene.run(3 * 60);
    tieBlock(scene, 1.0f, c.kg);
    scene.run(5 * 60);
    EXPECT_LT(roll(scene), 2.f) << "the outriggers hold it";
    std::string error;
    EXPECT_TRUE(renderScreenshot(scene.world(), 1280, 720, (dir / (std::string("lmi-") + c.label + ".png")).string(), &error))
        << error;
    const FrameImage frame = renderImage(scene.world(), 1280, 720);
    // The lamp's left end: the HUD's 800 x 450 canvas is drawn 1.6 times larger at 720 rows.
    const Vec4 seen = frame.at(static_cast<int>((6 + 236 + 5) * 1.6f), 720 - static_cast<int>((122 + 14) * 1.6f));
    EXPECT_NEAR(seen.x, c.lamp.r, 12.f);
    EXPECT_NEAR(seen.y, c.lamp.g, 12.f);
    EXPECT_NEAR(seen.z, c.lamp.b, 12.f);
  }
}

}  // namespace
}  // namespace ly
