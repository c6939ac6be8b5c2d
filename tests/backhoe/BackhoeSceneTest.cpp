#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "host/physics/PhysicsWheel.h"
#include "support/HeadlessScene.h"

namespace ly {
namespace {

constexpr const char* kScene = "backhoe";
constexpr const char* kHydraulics = "BackhoeLoader/Hydraulics#RearArron.";
constexpr const char* kRocks[] = {"RearPile/RearRock0",  "RearPile/RearRock1",   "RearPile/RearRock2",
                                  "RearPile/RearRock3",  "RearPile/RearRockB0",  "RearPile/RearRockB1",
                                  "RearPile/RearRockB2", "RearPile/RearRockTop0", "RearPile/RearRockTop1"};

// The loader level as a player works it, with key chords: a number key held with Page Up or Page
// Down for a number of frames, then both let go.
struct Operator {
  HeadlessScene scene{kScene};
  void chord(std::initializer_list<const char*> keys, int frames) {
    for (const char* k : keys) scene.key(k, true);
    scene.run(frames);
    for (const char* k : keys) scene.key(k, false);
    scene.run(1);
  }
  bool grounded(const char* wheel) {
    return scene.component<PhysicsWheel>(std::string("BackhoeLoader/WheelColliders/") + wheel).isGrounded();
  }
  float angle(const char* field, int axis) { return scene.watch(std::string(kHydraulics) + field)[axis].get<float>(); }
  int delivered() { return scene.watch("DumpTruck/LoadBed#kargosistem.sayi").get<int>(); }
};

TEST(BackhoeSceneTest, TheStabilisersLiftTheRearWheelsOffTheGroundAndThePanelWorksTheSameParts) {
  Operator op;
  op.scene.run(10);
  ASSERT_TRUE(op.grounded("RL") && op.grounded("RR"));
  op.scene.key("Alpha1", true);
  op.scene.key("Alpha2", true);
  op.scene.key("PageDown", true);
  EXPECT_TRUE(op.scene.runUntil([&] { return !op.grounded("RL") && !op.grounded("RR"); }, 300))
      << "both rear wheels hang free on the legs";
  EXPECT_TRUE(op.grounded("FL") && op.grounded("FR")) << "the front wheels stay down";
  op.scene.run(120);
  EXPECT_FLOAT_EQ(op.scene.watch("BackhoeLoader/Backhoe/LegL.localPosition")[1].get<float>(), -1.1f)
      << "the leg stops exactly at its end";
  for (const char* k : {"Alpha1", "Alpha2", "PageDown"}) op.scene.key(k, false);

  // The panel's hold buttons move the same parts as long as they are held.
  struct Button {
    const char* path;
    const char* field;
    int axis;
    float perSecond;  // of the stored angle
  } buttons[] = {{"BackhoeHud/Buttons/BoomUp", "myRotation_Arrow2", 0, 16.f},
                 {"BackhoeHud/Buttons/StickIn", "myRotation_Arrow3", 0, -22.f},
                 {"BackhoeHud/Buttons/BucketCurl", "myRotation_Arrow4", 0, -40.f},
                 {"BackhoeHud/Buttons/SwingRight", "myRotation_Arrow1", 1, -22.f}};
  for (const Button& b : buttons) {
    SCOPED_TRACE(b.path);
    float before = op.angle(b.field, b.axis);
    op.scene.press(b.path);
    op.scene.run(30);
    op.scene.release(b.path);
    op.scene.run(30);
    EXPECT_NEAR(deltaAngle(before, op.angle(b.field, b.axis)), b.perSecond * 0.5f, 0.3f);
  }
}

TEST(BackhoeSceneTest, TheBackhoeDigsRocksSwingsThemOverTheTruckAndDropsThemInItsBedWinningTheLevel) {
  Operator op;
  op.scene.run(5);
  op.chord({"Alpha1", "Alpha2", "PageDown"}, 130);  // stabilisers down
  op.chord({"Alpha6", "PageUp"}, 160);              // stick out
  op.chord({"Alpha5", "PageDown"}, 250);            // boom down behind the pile
  op.chord({"Alpha6", "PageDown"}, 110);            // stick in: drag through the pile
  op.chord({"Alpha7", "PageDown"}, 130);            // curl the bucket
  op.chord({"Alpha5", "PageUp"}, 240);              // boom up
  float highest = 0.f;
  for (const char* rock : kRocks) highest = std::max(highest, op.scene.object(rock).transform().position().y);
  EXPECT_GT(highest, 2.f) << "the bucket carries rocks up";
  op.chord({"Alpha6", "PageUp"}, 100);    // reach out
  op.chord({"Alpha4", "PageDown"}, 180);  // swing over the truck's bed
  EXPECT_EQ(op.delivered(), 0);
  EXPECT_FALSE(op.scene.watch("LevelHud/levelbasarili.active").get<bool>());
  op.chord({"Alpha7", "PageUp"}, 200);  // dump
  EXPECT_TRUE(op.scene.runUntil([&] { return op.scene.watch("LevelHud/levelbasarili.active").get<bool>(); }, 240))
      << "two rocks in the bed win the level";
  EXPECT_EQ(op.delivered(), 2);
}

TEST(BackhoeSceneTest, TheCabDoorsAndRearWindowsSwingOpenAndShutByTheirKeys) {
  Operator op;
  op.scene.run(2);
  struct Part {
    const char* key;
    const char* path;
    float open;  // degrees about its up axis
  } parts[] = {{"O", "BackhoeLoader/Cab/DoorL", 70.f},
               {"P", "BackhoeLoader/Cab/DoorR", -70.f},
               {"K", "BackhoeLoader/Cab/WindowL", 60.f},
               {"L", "BackhoeLoader/Cab/WindowR", -60.f}};
  for (const Part& p : parts) {
    SCOPED_TRACE(p.key);
    op.scene.tap(p.key);
    op.scene.run(150);
    EXPECT_NEAR(deltaAngle(0.f, op.scene.watch(std::string(p.path) + ".localEuler")[1].get<float>()), p.open, 0.5f);
    op.scene.tap(p.key);
    op.scene.run(150);
    EXPECT_NEAR(deltaAngle(0.f, op.scene.watch(std::string(p.path) + ".localEuler")[1].get<float>()), 0.f, 0.5f);
  }
}

}  // namespace
}  // namespace ly
