// The crane missions as a player meets them, headless through the same runner as `liftyard sim`:
// played to the level-success panel, scored, recorded, restarted and paused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/Game.h"
#include "host/audio/AudioSystem.h"
#include "host/core/Log.h"
#include "host/ui/Image.h"
#include "host/store/SaveStore.h"
#include "shell/CraneMissionPlay.h"
#include "support/HeadlessScene.h"
#include "vehicles/CarControllerCrane.h"

namespace ly {
namespace {

using namespace mission;

TEST(CraneMissionTest, MissionOnePlayedThroughIsScoredAndRecorded) {
  LogCapture log;
  HeadlessScene scene("Crane 1");
  scene.run(2);
  EXPECT_EQ(scene.watch("LevelHud/CargoCount#Text.text"), "Cargo 0 / 2");
  EXPECT_FALSE(scene.component<CarControllerCrane>("CraneTruck").enabled());  // parked, engine off
  playMissionOne(scene);
  EXPECT_EQ(scene.watch("Flatbed/LoadBed#kargosistem.sayi"), 2);
  EXPECT_EQ(scene.watch("LevelHud/CargoCount#Text.text"), "Cargo 2 / 2");
  ASSERT_EQ(scene.watch("LevelHud/levelbasarili.active"), true);
  EXPECT_EQ(scene.watch("LevelEnd#win.starsCount"), 3);
  for (const char* star : {"Star1", "Star2", "Star3"})
    EXPECT_EQ(scene.watch(std::string("LevelHud/levelbasarili/Box/") + star + "#Text.color"), Json::array({255, 196, 40, 255}));
  EXPECT_TRUE(log.contains("Level Tamamlandı"));

  // Next records the stars and asks for the level grid, which this build may not have yet: the
  // request is refused with one message and the level stays on screen.
  log.clear();
  scene.press("LevelHud/levelbasarili/Box/Next");
  scene.release("LevelHud/levelbasarili/Box/Next");
  scene.run(2);
  if (scene.game().buildList().indexOf("Level Select") < 0) {
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].text.find("no scene named \"Level Select\""), std::string::npos) << log.errors()[0].text;
    EXPECT_EQ(scene.world().activeSceneName(), "Crane 1");
  }

  // A new run on the same saved data finds the level completed with three stars.
  Game again(GameOptions{scene.dataDir().string(), 1});
  LevelProgress& progress = levelProgress(again.world());
  EXPECT_TRUE(progress.completed("Crane 1"));
  for (const char* star : {"star_1", "star_2", "star_3"}) EXPECT_TRUE(progress.flag("Crane 1", star)) << star;
}

// Jacks down (unless the test says not) and the boom run all the way out.
void reachOut(HeadlessScene& scene, bool lowerTheJacks = true) {
  scene.run(2);
  scene.call("Power#ONOFFTruckCrane.StartCrane");
  scene.run(40);
  scene.tap("P");
  if (lowerTheJacks) scene.hold(kCrane, "ayaklariactir", "ayaklaractirdur", 170);
  scene.tap("K");
  scene.run(10);
  scene.hold(kCrane, "koluzatac", "koluzaltdur", 1700);
  scene.run(60);
}

// Mission 2: the pipes lifted and a quarter turn to the pad.
void playMissionTwo(HeadlessScene& scene, bool lowerTheJacks = true) {
  reachOut(scene, lowerTheJacks);
  // The hook ties the bundle only over its middle.
  ASSERT_TRUE(lineUpOver(scene, "Pipes", 900));
  ASSERT_TRUE(pickUpWhenTieShows(scene, "Pipes", 600));
  ASSERT_TRUE(slewOver(scene, "Pad", 600));
  scene.hold(kCrane, "koluindir", "kolindirdur", 90);
  scene.run(30);
  scene.hold(kCrane, "halatindirac", "halatindiracdur", 95);
  scene.run(60);
  scene.tap("L");
  scene.run(60);
}

// Degrees between an object's up and the world's up, from its Euler angles (Z, then X, then Y).
double tilt(const Json& pose) {
  const double x = pose[1][0].get<double>() * M_PI / 180.0, z = pose[1][2].get<double>() * M_PI / 180.0;
  return std::acos(std::clamp(std::cos(x) * std::cos(z), -1.0, 1.0)) * 180.0 / M_PI;
}

TEST(CraneMissionTest, ThePipeBundleTiesOnlyOverItsMiddleAndHangsLevel) {
  struct Case {
    const char* label;
    double alongFromTheMiddle;  // metres along the bundle
    bool ties;
  };
  for (const Case& c : {Case{"over the middle", 0.0, true}, Case{"a metre toward one end", 1.0, false}}) {
    SCOPED_TRACE(c.label);
    HeadlessScene scene("Crane 2");
    reachOut(scene);
    Json pipes = scene.watch("Pipes")[0];  // laid along x
    ASSERT_TRUE(lineUpOver(scene, pipes[0].get<double>() + c.alongFromTheMiddle, pipes[2].get<double>(), 900));
    EXPECT_EQ(pickUpWhenTieShows(scene, "Pipes", 240), c.ties);
    EXPECT_EQ(scene.watch("Pipes#Props.cargoCapture_Bool"), !c.ties) << "tied";
    if (!c.ties) continue;
    ASSERT_GT(scene.watch("Pipes")[0][1].get<double>(), 1.0) << "lifted clear";
    double most = 0;
    for (int frame = 0; frame < 600; ++frame) {
      most = std::max(most, tilt(scene.watch("Pipes")));
      scene.run(1);
    }
    // Tied over its middle it stays within a few degrees of level as it swings (tied at one end
    // it hung nearly upright).
    EXPECT_LT(most, 20.0) << "degrees out of level in its first 10 s on the hook";
  }
}

TEST(CraneMissionTest, MissionTwoWithTheOutriggersSetEarnsThreeStars) {
  HeadlessScene scene("Crane 2");
  playMissionTwo(scene);
  EXPECT_EQ(scene.watch("LevelEnd#LevelGoal.liftedOnWheels"), false);
  EXPECT_EQ(scene.watch("Pad/Target#kargosistem.sayi"), 1);
  ASSERT_EQ(scene.watch("LevelHud/levelbasarili.active"), true);
  EXPECT_EQ(scene.watch("LevelEnd#win.starsCount"), 3);
  Json pipes = scene.watch("Pipes")[0];
  EXPECT_NEAR(pipes[1].get<double>(), 0.2, 0.05);  // resting on the pad
}

TEST(CraneMissionTest, MissionTwoLiftedWithTheOutriggersUpCostsTheThirdStar) {
  HeadlessScene scene("Crane 2");
  playMissionTwo(scene, false);
  EXPECT_EQ(scene.watch("LevelEnd#LevelGoal.liftedOnWheels"), true);
  EXPECT_EQ(scene.watch("LevelEnd#LevelGoal.clean"), true) << "only the outriggers cost the star";
  EXPECT_LT(scene.watch("LevelEnd#LevelGoal.elapsed").get<double>(), 180.0) << "well within the par time";
  ASSERT_EQ(scene.watch("LevelHud/levelbasarili.active"), true);
  EXPECT_EQ(scene.watch("LevelEnd#win.starsCount"), 2);
  EXPECT_EQ(scene.watch("LevelHud/levelbasarili/Box/Result#Text.text").get<std::string>().find("without the outriggers") !=
                std::string::npos,
            true);
}

// Mission 3: the outriggers set, the container lined up and tied over its roof's middle, lifted
// high to clear the wall, slewed round to the trailer and lowered onto its deck between the stacks.
void playMissionThree(HeadlessScene& scene) {
  readyTheCrane(scene);
  // A 2.3 t container that far out needs the outriggers: beams out, then the jacks down.
  scene.hold(kCrane, "ayakgenisac", "ayakgenisacdur", 150);
  scene.hold(kCrane, "ayaklariactir", "ayaklaractirdur", 170);
  ASSERT_TRUE(lineUpOver(scene, "Container", 900));
  ASSERT_TRUE(pickUpWhenTieShows(scene, "Container", 600));
  scene.hold(kCrane, "halatkaldirac", "halatkaldiracdur", 60);
  scene.run(30);
  ASSERT_TRUE(slewOver(scene, "TrailerDeck", 1200));
  ASSERT_TRUE(lineUpOver(scene, "TrailerDeck", 900));
  scene.call(kCrane + "halatindirac");
  ASSERT_TRUE(scene.runUntil([&] { return scene.watch("TrailerDeck#kargosistem.sayi").get<int>() == 1; }, 900));
  scene.run(20);
  scene.call(kCrane + "halatindiracdur");
  scene.run(30);
  scene.tap("L");
  scene.run(60);
}

TEST(CraneMissionTest, MissionThreeAtDuskPlayedThroughIsScoredAndRecorded) {
  HeadlessScene scene("Crane 3");
  scene.run(2);
  EXPECT_EQ(scene.watch("LevelHud/CargoCount#Text.text"), "Cargo 0 / 1");
  EXPECT_FALSE(scene.component<CarControllerCrane>("CraneTruck").enabled());  // parked, engine off
  playMissionThree(scene);
  ASSERT_EQ(scene.watch("LevelHud/levelbasarili.active"), true);
  EXPECT_EQ(scene.watch("LevelEnd#LevelGoal.clean"), true);
  EXPECT_EQ(scene.watch("LevelEnd#win.starsCount"), 3);
  Json container = scene.watch("Container");
  EXPECT_NEAR(container[0][1].get<double>(), 1.61, 0.1) << "resting on the deck";
  EXPECT_LT(tilt(container), 3.0);

  scene.press("LevelHud/levelbasarili/Box/Next");
  scene.run(2);
  EXPECT_EQ(scene.world().activeSceneName(), "Level Select");
  Game again(GameOptions{scene.dataDir().string(), 1});
  LevelProgress& progress = levelProgress(again.world());
  EXPECT_TRUE(progress.completed("Crane 3"));
  for (const char* star : {"star_1", "star_2", "star_3"}) EXPECT_TRUE(progress.flag("Crane 3", star)) << star;
}

TEST(CraneMissionTest, TheTieButtonTiesWhatTheHookIsOverAndUntieLetsItGo) {
  HeadlessScene scene("Crane 1");
  readyTheCrane(scene);
  EXPECT_EQ(scene.watch("MissionUi/Tie.active"), false) << "nothing under the hook yet";
  EXPECT_EQ(scene.watch("MissionUi/Untie.active"), false) << "nothing to untie yet";
  scene.call(kCrane + "halatindirac");
  ASSERT_TRUE(scene.runUntil([&] { return scene.watch("MissionUi/Tie.active").get<bool>(); }, 200));
  scene.call(kCrane + "halatindiracdur");
  EXPECT_TRUE(scene.component<Image>("MissionUi/CargoHookIcon").enabled());
  scene.run(20);
  EXPECT_EQ(scene.watch("MissionUi/Tie/KeyHint#Text.text"), "L");
  scene.press("MissionUi/Tie");
  scene.run(1);
  EXPECT_EQ(scene.watch("Crate A#Props.cargoCapture_Bool"), false) << "tied by the button";
  EXPECT_EQ(scene.watch("Crate B#Props.cargoCapture_Bool"), true);
  EXPECT_EQ(scene.watch("MissionUi/Tie.active"), false) << "hidden once tied";
  scene.run(2);
  EXPECT_FALSE(scene.world().input().held(KeyCode::L)) << "the hidden button let the key go";
  EXPECT_EQ(scene.watch("MissionUi/Untie.active"), true) << "offered while the crate hangs tied";
  scene.press("MissionUi/Untie");
  scene.release("MissionUi/Untie");
  scene.run(1);
  EXPECT_EQ(scene.watch("Crate A#Props.cargoCapture_Bool"), true) << "let go";
  EXPECT_EQ(scene.watch("MissionUi/Untie.active"), false) << "and put away";
}

TEST(CraneMissionTest, ADroppedCrateCostsTheThirdStar) {
  HeadlessScene scene("Crane 1");
  readyTheCrane(scene);
  pickUp(scene, 40);  // about 2 m up
  scene.tap("L");    // let go
  scene.run(90);
  EXPECT_EQ(scene.watch("LevelEnd#LevelGoal.clean"), false);
}

TEST(CraneMissionTest, PauseThenRestartStartsTheLevelClean) {
  for (const char* how : {"restart button", "R while paused"}) {
    SCOPED_TRACE(how);
    HeadlessScene scene("Crane 1");
    readyTheCrane(scene);
    pickUp(scene, 40);
    setDownRight(scene, 475);
    ASSERT_EQ(scene.watch("Flatbed/LoadBed#kargosistem.sayi"), 1);

    scene.tap("Escape");
    EXPECT_EQ(scene.watch("LevelHud/PausePanel.active"), true);
    EXPECT_EQ(scene.world().time().timeScale, 0.f);
    if (std::string(how) == "R while paused") {
      scene.tap("R");
    } else {
      scene.press("LevelHud/PausePanel/Box/Restart");
      scene.release("LevelHud/PausePanel/Box/Restart");
      scene.run(1);
    }
    scene.run(2);
    EXPECT_EQ(scene.world().time().timeScale, 1.f);
    EXPECT_EQ(scene.watch("Flatbed/LoadBed#kargosistem.sayi"), 0);
    EXPECT_EQ(scene.watch("LevelHud/PausePanel.active"), false);
    EXPECT_EQ(scene.watch("LevelEnd#LevelGoal.elapsed").get<double>() < 0.1, true);
    Json crate = scene.watch("Crate A")[0];
    EXPECT_NEAR(crate[0].get<double>(), 0.35, 0.01);
    EXPECT_NEAR(crate[2].get<double>(), 13.15, 0.01);
  }
}

TEST(CraneMissionTest, EscapeOpensAndClosesThePausePanelButNotOverTheLevelEnd) {
  HeadlessScene scene("Crane 1");
  scene.run(2);
  scene.tap("Escape");
  EXPECT_EQ(scene.watch("LevelHud/PausePanel.active"), true);
  EXPECT_EQ(scene.world().time().timeScale, 0.f);
  scene.press("LevelHud/PausePanel/Box/Resume");  // the press resumes and closes the panel
  scene.run(1);
  EXPECT_EQ(scene.watch("LevelHud/PausePanel.active"), false);
  EXPECT_EQ(scene.world().time().timeScale, 1.f);

  // The pause's sound switch drives the effects group and the saved preference.
  scene.tap("Escape");
  scene.press("LevelHud/PausePanel/Box/Music");
  scene.release("LevelHud/PausePanel/Box/Music");
  scene.run(1);
  EXPECT_EQ(preferences(scene.world()).get(pref::chkMusic), "false");
  EXPECT_TRUE(scene.world().system<AudioSystem>().groupMuted(AudioGroup::Music));
  scene.tap("Escape");

  scene.call("GameManager#GameManager.GameOver");
  scene.run(1);
  scene.tap("Escape");
  EXPECT_EQ(scene.watch("LevelHud/PausePanel.active"), false);
  EXPECT_EQ(scene.world().time().timeScale, 0.f);  // the game-over freeze holds
  EXPECT_EQ(scene.watch("LevelHud/GameOverPanel/Box/Collected#Text.text"), "0");
  EXPECT_EQ(scene.watch("LevelHud/GameOverPanel/Box/Money#Text.text"), "0");
}

}  // namespace
}  // namespace ly
