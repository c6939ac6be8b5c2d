#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "host/audio/AudioSource.h"
#include "host/physics/PhysicsWheel.h"
#include "support/HeadlessScene.h"

namespace ly {
namespace {

constexpr const char* kScene = "backhoe";
constexpr const char* kHydraulics = "BackhoeLoader/Hydraulics#RearArron.";
constexpr const char* kStones[] = {"FrontPile/FrontRock0",  "FrontPile/FrontRock1",  "FrontPile/FrontRock2",
                                   "FrontPile/FrontRock3",  "FrontPile/FrontRockB0", "FrontPile/FrontRockB1",
                                   "FrontPile/FrontRockB2"};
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
  // The drive pedal (W / S) held at `value`, and the steering at `steer`, for a number of frames,
  // then both let go.
  void drive(float value, float steer, int frames) {
    scene.axis("Vertical", value);
    scene.axis("Horizontal", steer);
    scene.run(frames);
    scene.axis("Vertical", 0.f);
    scene.axis("Horizontal", 0.f);
    scene.run(1);
  }
  void drive(float value, int frames) { drive(value, 0.f, frames); }
  Vec3 at(const char* path) { return scene.object(path).transform().position(); }
  // The stones lying higher than `height` metres.
  std::vector<std::string> stonesAbove(float height) {
    std::vector<std::string> found;
    for (const char* s : kStones)
      if (at(s).y > height) found.push_back(s);
    return found;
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
  } buttons[] = {{"BackhoeControls/BackhoeHud/Buttons/BoomUp", "myRotation_Arrow2", 0, 16.f},
                 {"BackhoeControls/BackhoeHud/Buttons/StickIn", "myRotation_Arrow3", 0, -22.f},
                 {"BackhoeControls/BackhoeHud/Buttons/BucketCurl", "myRotation_Arrow4", 0, -40.f},
                 {"BackhoeControls/BackhoeHud/Buttons/SwingRight", "myRotation_Arrow1", 1, -22.f}};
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

// Every panel button shows the key chord that does what it does: holding the chord moves the
// button's part the same way as holding the button.
TEST(BackhoeSceneTest, EachPanelButtonShowsTheChordThatMovesItsPartTheSameWay) {
  struct Case {
    const char* button;
    const char* hint;
    const char* chord;  // the number key held with the direction key
    const char* direction;
    const char* probe;  // a watch expression and the index of the value it moves
    int index;
  } cases[] = {
      {"LegsDown", "1-2 + PgDn", "Alpha1", "PageDown", "BackhoeLoader/Backhoe/LegL.localPosition", 1},
      {"LegsUp", "1-2 + PgUp", "Alpha1", "PageUp", "BackhoeLoader/Backhoe/LegL.localPosition", 1},
      {"ShiftLeft", "3 + PgUp", "Alpha3", "PageUp", "BackhoeLoader/Backhoe/SideShift.localPosition", 0},
      {"ShiftRight", "3 + PgDn", "Alpha3", "PageDown", "BackhoeLoader/Backhoe/SideShift.localPosition", 0},
      {"SwingLeft", "4 + PgUp", "Alpha4", "PageUp", "BackhoeLoader/Hydraulics#RearArron.myRotation_Arrow1", 1},
      {"SwingRight", "4 + PgDn", "Alpha4", "PageDown", "BackhoeLoader/Hydraulics#RearArron.myRotation_Arrow1", 1},
      {"BoomUp", "5 + PgUp", "Alpha5", "PageUp", "BackhoeLoader/Hydraulics#RearArron.myRotation_Arrow2", 0},
      {"BoomDown", "5 + PgDn", "Alpha5", "PageDown", "BackhoeLoader/Hydraulics#RearArron.myRotation_Arrow2", 0},
      {"SecondBoomUp", "5 + PgUp", "Alpha5", "PageUp", "BackhoeLoader/Hydraulics#RearArron.myRotation_Arrow2", 0},
      {"SecondBoomDown", "5 + PgDn", "Alpha5", "PageDown", "BackhoeLoader/Hydraulics#RearArron.myRotation_Arrow2", 0},
      {"StickOut", "6 + PgUp", "Alpha6", "PageUp", "BackhoeLoader/Hydraulics#RearArron.myRotation_Arrow3", 0},
      {"StickIn", "6 + PgDn", "Alpha6", "PageDown", "BackhoeLoader/Hydraulics#RearArron.myRotation_Arrow3", 0},
      {"BucketDump", "7 + PgUp", "Alpha7", "PageUp", "BackhoeLoader/Hydraulics#RearArron.myRotation_Arrow4", 0},
      {"BucketCurl", "7 + PgDn", "Alpha7", "PageDown", "BackhoeLoader/Hydraulics#RearArron.myRotation_Arrow4", 0},
      {"DipperOut", "8 + PgUp", "Alpha8", "PageUp", "BackhoeLoader/Backhoe/SideShift/Swing/Boom/StickPivot/Stick/Dipper.localPosition", 1},
      {"DipperIn", "8 + PgDn", "Alpha8", "PageDown", "BackhoeLoader/Backhoe/SideShift/Swing/Boom/StickPivot/Stick/Dipper.localPosition", 1},
      {"LoaderUp", "9 + PgUp", "Alpha9", "PageUp", "BackhoeLoader/Hydraulics#FrontArrow.armRot", 0},
      {"LoaderDown", "9 + PgDn", "Alpha9", "PageDown", "BackhoeLoader/Hydraulics#FrontArrow.armRot", 0},
      {"LoaderCurl", "0 + PgUp", "Alpha0", "PageUp", "BackhoeLoader/Hydraulics#FrontArrow.plateRot", 0},
      {"LoaderDump", "0 + PgDn", "Alpha0", "PageDown", "BackhoeLoader/Hydraulics#FrontArrow.plateRot", 0},
      {"BonnetOpen", "H + PgUp", "H", "PageUp", "BackhoeLoader/Hydraulics#RotatePosA.myRotation", 0},
      {"BonnetShut", "H + PgDn", "H", "PageDown", "BackhoeLoader/Hydraulics#RotatePosA.myRotation", 0},
  };
  Operator op;
  op.scene.run(2);
  // Each part starts where both of its directions can move it.
  op.chord({"Alpha9", "PageUp"}, 60);
  op.chord({"Alpha8", "PageUp"}, 40);
  op.chord({"Alpha1", "Alpha2", "PageDown"}, 40);
  op.chord({"H", "PageUp"}, 40);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const std::string button = std::string("BackhoeControls/BackhoeHud/Buttons/") + c.button;
    EXPECT_EQ(op.scene.watch(button + "/KeyHint#Text.text"), c.hint);
    auto value = [&] { return op.scene.watch(c.probe)[c.index].get<float>(); };
    float before = value();
    op.scene.press(button);
    op.scene.run(20);
    op.scene.release(button);
    op.scene.run(1);
    const float byButton = value() - before;
    before = value();
    op.chord({c.chord, c.direction}, 20);
    const float byKeys = value() - before;
    EXPECT_NE(byButton, 0.f);
    EXPECT_NEAR(byKeys, byButton, std::abs(byButton) * 0.1f) << "the chord moves it as the button does";
  }
  EXPECT_EQ(op.scene.watch("BackhoeControls/BackhoeHud/Buttons/Engine/KeyHint#Text.text"), "E");
}

// The parts that have keys and no buttons: the thumb on the backhoe's stick and the front bucket's
// jaw turn out to their limits by their chords and back, pitching the loader's hydraulics; each
// fork tine slides out and home on its own chord, and both together on a third.
TEST(BackhoeSceneTest, TheThumbTheLoaderBucketsJawAndItsForkTinesMoveByTheirChordsToTheirEnds) {
  struct Case {
    const char* chord;
    const char* field;
    float open;  // degrees
  } cases[] = {{"T", "BackhoeLoader/Hydraulics#Ticks.myRotation", 150.f},
               {"C", "BackhoeLoader/Hydraulics#FrontBucket.myRotation", 60.f}};
  Operator op;
  op.scene.run(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chord);
    auto angle = [&] { return op.scene.watch(c.field)[0].get<float>(); };
    EXPECT_FLOAT_EQ(angle(), 0.f) << "starts shut";
    op.scene.key(c.chord, true);
    op.scene.key("PageUp", true);
    op.scene.run(30);
    EXPECT_GT(angle(), 5.f);
    EXPECT_FLOAT_EQ(op.scene.component<AudioSource>("BackhoeLoader/Hydraulics").pitch, 1.14f);
    op.scene.run(300);
    EXPECT_FLOAT_EQ(angle(), c.open) << "stops exactly at its limit";
    op.scene.key("PageUp", false);
    op.scene.key("PageDown", true);
    op.scene.run(400);
    op.scene.key("PageDown", false);
    op.scene.key(c.chord, false);
    op.scene.run(1);
    EXPECT_FLOAT_EQ(angle(), 0.f) << "and shuts again";
    EXPECT_FLOAT_EQ(op.scene.component<AudioSource>("BackhoeLoader/Hydraulics").pitch, 1.f);
  }
  struct Tine {
    const char* chord;
    const char* path;
    const char* other;
  } tines[] = {{"F", "BackhoeLoader/FrontLoader/LiftArm/Bucket/TineL", "BackhoeLoader/FrontLoader/LiftArm/Bucket/TineR"},
               {"G", "BackhoeLoader/FrontLoader/LiftArm/Bucket/TineR", "BackhoeLoader/FrontLoader/LiftArm/Bucket/TineL"}};
  for (const Tine& t : tines) {
    SCOPED_TRACE(t.chord);
    auto z = [&](const char* path) { return op.scene.watch(std::string(path) + ".localPosition")[2].get<float>(); };
    op.chord({t.chord, "PageUp"}, 180);
    EXPECT_FLOAT_EQ(z(t.path), -1.25f) << "slid out to its end";
    EXPECT_FLOAT_EQ(z(t.other), -0.35f) << "the other tine stays home";
    op.chord({t.chord, "PageDown"}, 180);
    EXPECT_FLOAT_EQ(z(t.path), -0.35f);
  }
  auto tineZ = [&](const char* side) {
    return op.scene.watch(std::string("BackhoeLoader/FrontLoader/LiftArm/Bucket/Tine") + side + ".localPosition")[2].get<float>();
  };
  op.chord({"V", "PageUp"}, 60);
  EXPECT_FLOAT_EQ(tineZ("L"), tineZ("R")) << "V slides both tines together";
  EXPECT_LT(tineZ("L"), -0.6f);
  op.chord({"V", "PageDown"}, 180);
  EXPECT_FLOAT_EQ(tineZ("L"), -0.35f);
  EXPECT_FLOAT_EQ(tineZ("R"), -0.35f);
}

// The level played through as a player would: the backhoe digs rocks into the truck's bed, then
// the front loader brings stones from the bay; the third rock in the bed wins.
TEST(BackhoeSceneTest, TheBackhoeDigsRocksIntoTheTrucksBedAndTheFrontLoaderTipsInTheRestWinningTheLevel) {
  Operator op;
  auto won = [&] { return op.scene.watch("LevelHud/levelbasarili.active").get<bool>(); };
  op.scene.run(5);
  op.chord({"Alpha1", "Alpha2", "PageDown"}, 130);  // stabilisers down
  op.chord({"Alpha6", "PageUp"}, 160);              // stick out
  op.chord({"Alpha5", "PageDown"}, 250);            // boom down behind the pile
  op.chord({"Alpha6", "PageDown"}, 110);            // stick in: drag through the pile
  op.chord({"Alpha7", "PageDown"}, 130);            // curl the bucket
  op.chord({"T", "PageUp"}, 60);                    // pinch with the thumb
  op.chord({"Alpha5", "PageUp"}, 240);              // boom up
  float highest = 0.f;
  for (const char* rock : kRocks) highest = std::max(highest, op.at(rock).y);
  EXPECT_GT(highest, 2.f) << "the bucket carries rocks up";
  op.chord({"Alpha6", "PageUp"}, 100);    // reach out
  op.chord({"Alpha4", "PageDown"}, 180);  // swing over the truck's bed
  op.chord({"T", "PageDown"}, 200);       // let go with the thumb
  op.chord({"Alpha7", "PageUp"}, 200);    // dump
  op.scene.run(120);
  const int dug = op.delivered();
  EXPECT_GE(dug, 1) << "the backhoe's rocks count in the bed";
  EXPECT_EQ(won(), dug >= 3) << "three rocks win, not fewer";

  op.chord({"Alpha4", "PageUp"}, 180);              // swing back
  op.chord({"Alpha1", "Alpha2", "PageUp"}, 130);    // stabilisers up
  op.drive(1.f, 260);                               // into the bay
  op.chord({"Alpha0", "PageUp"}, 80);               // curl
  op.chord({"Alpha9", "PageUp"}, 200);              // lift
  op.drive(-1.f, -1.f, 360);                        // back out, turning toward the truck
  op.drive(1.f, 330);                               // up to the bed's side
  op.chord({"Alpha0", "PageDown"}, 200);  // tip
  EXPECT_TRUE(op.scene.runUntil(won, 120)) << "three rocks in the bed win the level";
  EXPECT_GE(op.delivered(), 3);
  EXPECT_GT(op.delivered(), dug) << "the front loader's stones count too";
}

TEST(BackhoeSceneTest, TheFrontLoaderScoopsStonesFromTheBayLiftsAndCarriesThemAndTipsThemOut) {
  Operator op;
  op.scene.run(10);
  ASSERT_TRUE(op.stonesAbove(0.3f).empty()) << "the stones start on the ground";
  op.drive(1.f, 240);  // into the bay, bucket flat on the ground: its edge slides under the stones
  op.chord({"Alpha0", "PageUp"}, 80);   // curl the bucket
  op.chord({"Alpha9", "PageUp"}, 200);  // lift the arm
  const std::vector<std::string> scooped = op.stonesAbove(2.f);
  EXPECT_GE(scooped.size(), 3u) << "the raised bucket holds stones";
  ASSERT_FALSE(scooped.empty());

  // Carried: the stones back away from the bay with the machine and stay up in the bucket.
  const float loaderBefore = op.at("BackhoeLoader").z;
  std::vector<float> stonesBefore;
  for (const std::string& s : scooped) stonesBefore.push_back(op.at(s.c_str()).z);
  op.drive(-1.f, 120);
  const float backed = loaderBefore - op.at("BackhoeLoader").z;
  EXPECT_GT(backed, 2.f);
  for (size_t i = 0; i < scooped.size(); ++i) {
    SCOPED_TRACE(scooped[i]);
    EXPECT_GT(op.at(scooped[i].c_str()).y, 2.f) << "still in the bucket";
    EXPECT_NEAR(stonesBefore[i] - op.at(scooped[i].c_str()).z, backed, 0.4f) << "moved with the machine";
  }

  // Tipped out: the bucket dumps and the stones fall to the ground in front of the machine.
  op.chord({"Alpha0", "PageDown"}, 200);
  op.scene.run(90);
  for (const std::string& s : scooped) {
    SCOPED_TRACE(s);
    EXPECT_LT(op.at(s.c_str()).y, 0.4f) << "on the ground";
    EXPECT_GT(op.at(s.c_str()).z, op.at("BackhoeLoader").z + 2.f) << "in front of the machine";
  }
}

// Free mode: the loader stands parked among the other machines with its engine off; the machine
// switch (Y) brings its panel, whose engine button starts it. Its keys stay with the trucks.
TEST(BackhoeSceneTest, InFreeModeTheLoaderWaitsEngineOffUntilItsPanelsEngineButtonStartsIt) {
  HeadlessScene scene("serbest");
  scene.run(5);
  const std::string panel = "BackhoeControls/BackhoeHud/Buttons/";
  auto loaderX = [&] { return scene.object("BackhoeLoader").transform().position().x; };
  AudioSource& engine = scene.component<AudioSource>("BackhoeLoader");
  EXPECT_FALSE(scene.watch("BackhoeControls.active").get<bool>());
  EXPECT_FALSE(engine.isPlaying());
  const float parked = loaderX();
  scene.axis("Vertical", 1.f);
  scene.run(60);
  scene.axis("Vertical", 0.f);
  EXPECT_NEAR(loaderX(), parked, 0.05f) << "no engine, no drive: it stands on its brake";

  scene.tap("Y");
  scene.run(1);
  ASSERT_TRUE(scene.watch("BackhoeControls.active").get<bool>());
  EXPECT_FALSE(scene.watch("CraneHud.active").get<bool>()) << "the loader's panel takes the crane's place";
  scene.press(panel + "Engine");
  scene.run(1);
  scene.release(panel + "Engine");
  scene.run(2);
  EXPECT_TRUE(engine.isPlaying());
  scene.axis("Vertical", 1.f);
  scene.run(90);
  scene.axis("Vertical", 0.f);
  EXPECT_LT(loaderX(), parked - 1.f) << "it drives off forward (toward -x, as it is parked)";

  // The panel works the arms; the number keys belong to the crane's jacks here.
  const std::string boom = "BackhoeLoader/Hydraulics#RearArron.myRotation_Arrow2";
  float before = scene.watch(boom)[0].get<float>();
  for (const char* k : {"Alpha5", "PageUp"}) scene.key(k, true);
  scene.run(30);
  for (const char* k : {"Alpha5", "PageUp"}) scene.key(k, false);
  EXPECT_FLOAT_EQ(scene.watch(boom)[0].get<float>(), before);
  EXPECT_EQ(scene.watch(panel + "BoomUp/KeyHint#Text.text"), "") << "no key to show";
  scene.press(panel + "BoomUp");
  scene.run(30);
  scene.release(panel + "BoomUp");
  EXPECT_GT(scene.watch(boom)[0].get<float>(), before + 5.f);

  scene.press(panel + "Engine");
  scene.run(1);
  scene.release(panel + "Engine");
  scene.run(1);
  EXPECT_FALSE(engine.isPlaying()) << "a second turn stops the engine";
  scene.tap("Y");
  scene.run(1);
  EXPECT_FALSE(scene.watch("BackhoeControls.active").get<bool>());
  EXPECT_TRUE(scene.watch("CraneHud.active").get<bool>()) << "and Y gives the crane its panel back";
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
