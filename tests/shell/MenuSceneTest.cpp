// The main menu, the machines screen and the level grid, played headless from the scene the game
// starts in, as a player meets them.
#include <gtest/gtest.h>
#include <unistd.h>

#include "host/ads/HouseAdView.h"
#include "host/render/Display.h"
#include "host/render/Quality.h"
#include "host/store/SaveStore.h"
#include "host/ui/Animator.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Switch.h"
#include "host/ui/Text.h"
#include "host/ui/UiSystem.h"
#include "shell/CraneMissionPlay.h"
#include "shell/LevelGrid.h"
#include "shell/MenuManager.h"
#include "shell/PlayChoice.h"
#include "support/HeadlessScene.h"
#include "support/ScreenBox.h"

namespace ly {
namespace {

// Panels slide in a third of a second; this is comfortably more.
constexpr int kSlideFrames = 40;

// Display settings are the process's; every test starts from the defaults.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override { resetDisplay(); }
  // Resetting afterwards as well keeps a changed quality or window setting from reaching tests
  // outside this fixture that run in the same process.
  void TearDown() override { resetDisplay(); }
  static void resetDisplay() {
    Quality::setLevel(Quality::defaultLevel(), true);
    Display::setFullscreen(false);
    Display::setResolutionPercent(Display::kMaxPercent);
  }
  // Press and release each get their own frame, so a tap always costs two frames and callers can
  // read its result straight away. Panels that slide need more frames after it.
  static void tap(HeadlessScene& scene, const std::string& path) {
    scene.press(path);
    scene.run(1);
    // A press that changed the scene lifts its finger over the new one.
    if (scene.world().find(path)) scene.release(path);
    scene.run(1);
  }
  // Returns a copy, so a name read from one scene can still be compared after that scene has been
  // replaced.
  static std::string text(HeadlessScene& scene, const std::string& path) { return scene.component<Text>(path).text; }
  static bool switchOn(HeadlessScene& scene, const std::string& path) { return scene.component<Switch>(path).isOn(); }
};

TEST_F(MenuTest, TheGameStartsInTheMainMenu) {
  // The order of the build list matters, not just its content: index 0 is also what the game
  // manager loads to go back to the menu.
  EXPECT_EQ(BuildList::load().at(0)->name, "Giris");
  EXPECT_EQ(BuildList::load().at(1)->name, "Level Selects");
  HeadlessScene scene("Giris");
  scene.run(1);
  EXPECT_EQ(scene.world().activeSceneIndex(), 0);
}

TEST_F(MenuTest, FirstStartHasBothSwitchesOnAndTheDefaultQualitysName) {
  HeadlessScene scene("Giris");
  scene.run(1);
  EXPECT_TRUE(switchOn(scene, "Menu/Settings/Sound/Switch"));
  EXPECT_TRUE(switchOn(scene, "Menu/Settings/Music/Switch"));
  EXPECT_EQ(text(scene, "Menu/Settings/Graphics/Value"), Quality::name(Quality::defaultLevel()));
  EXPECT_FALSE(preferences(scene.world()).has("chkSounds")) << "nothing changed, nothing written";
}

TEST_F(MenuTest, StoredSwitchTextsRestoreTheSwitches) {
  struct Case {
    const char* label;
    const char* stored;
    bool sceneOn;
    bool expectOn;
  };
  const Case cases[] = {
      {"false turns it off", "false", true, false},
      {"true turns it on", "true", false, true},
      {"other text keeps the scene's state (on)", "maybe", true, true},
      {"other text keeps the scene's state (off)", "maybe", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    HeadlessScene scene("Giris");
    // The text and the switch's state must both be in place before the first frame, because that
    // is when the menu restores its switches.
    preferences(scene.world()).setString("chkSounds", c.stored);
    // A notifying call could write the key itself and replace the text under test.
    scene.component<Switch>("Menu/Settings/Sound/Switch").setOnWithoutNotify(c.sceneOn);
    scene.run(1);
    EXPECT_EQ(switchOn(scene, "Menu/Settings/Sound/Switch"), c.expectOn);
    // If the switch keeps its state, the stored text must be untouched, so "maybe" stays "maybe".
    // If it changes, the text must match the new state: "true" stored with the scene off ends on,
    // with "true".
    EXPECT_EQ(preferences(scene.world()).getString("chkSounds"), c.sceneOn == c.expectOn ? c.stored : (c.expectOn ? "true" : "false"));
  }
}

TEST_F(MenuTest, QualityStepsStayInsideTheList) {
  struct Case {
    const char* label;
    int start;
    const char* step;
    int expect;
  };
  const int top = Quality::count() - 1;
  // The rows around the default need a level on either side of it, and the last row needs at least
  // two levels. A default moved to either end of the list would make one of these rows expect a
  // level that does not exist.
  const Case cases[] = {
      {"up at the highest stays", top, "up", top},
      {"down at the lowest stays", 0, "down", 0},
      {"up from the default", Quality::defaultLevel(), "up", Quality::defaultLevel() + 1},
      {"down from the default", Quality::defaultLevel(), "down", Quality::defaultLevel() - 1},
      {"any other text changes nothing", 1, "sideways", 1},
  };
  HeadlessScene scene("Giris");
  scene.run(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Set directly, so each row starts from its own level and not from the result of the row
    // before.
    Quality::setLevel(c.start, true);
    // Calling the method by its path, rather than tapping a button, allows a text such as
    // "sideways" to be passed in.
    scene.call("Menu#MenuManager.ChangeGraphics", Json::array({c.step}));
    scene.run(1);
    EXPECT_EQ(Quality::level(), c.expect);
    EXPECT_EQ(text(scene, "Menu/Settings/Graphics/Value"), Quality::name(c.expect));
  }
}

TEST_F(MenuTest, PanelsSlideInAndBackOut) {
  HeadlessScene scene("Giris");
  scene.run(1);
  auto x = [&](const char* panel) { return scene.component<RectTransform>(std::string("Menu/") + panel).anchoredPosition.x; };
  // The resting place is read from the panel on screen instead of being written as a number, so
  // moving the layout does not break the test. Hidden panels wait more than 1000 units to either
  // side: Settings comes in from the right while Main leaves to the left.
  const float shown = x("Main");
  EXPECT_GT(x("Settings"), shown + 1000.f);
  tap(scene, "Menu/Main/Settings");
  scene.run(kSlideFrames);
  EXPECT_EQ(scene.component<Animator>("Menu").currentState(), "Settings");
  // Exact equality requires the slide to have finished, so the frames run before it must cover the
  // whole movement.
  EXPECT_EQ(x("Settings"), shown);
  EXPECT_LT(x("Main"), shown - 1000.f);
  tap(scene, "Menu/Settings/Back");
  scene.run(kSlideFrames);
  EXPECT_EQ(x("Main"), shown);
  EXPECT_GT(x("Settings"), shown + 1000.f);
}

// Every settings row and button can be reached on a desktop and on a phone: each lies on the
// screen, below the tagline, clear of the others (a new row once pushed Back off the bottom).
TEST_F(MenuTest, TheSettingsPanelFitsOnTheScreenBelowTheTagline) {
  HeadlessScene scene("Giris");
  scene.run(1);
  tap(scene, "Menu/Main/Settings");
  // Without these frames the boxes would be measured while the panel is still sliding in from the
  // side.
  scene.run(kSlideFrames);
  UiSystem& ui = scene.world().system<UiSystem>();
  // The order here also names the failures below: the box at index i belongs to the control at
  // index i.
  const std::vector<std::string> controls = {"Sound", "Music", "Graphics", "Fullscreen", "Resolution",
                                             "LoadLimiter", "Back", "Controls"};
  for (Vec2 size : {Vec2(1280, 720), Vec2(2340, 1080)}) {
    SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
    ui.setScreenSize(size);
    ui.drawOrder();  // lays everything out for this screen
    // Measured again for each size, after the layout pass, since the tagline moves with the
    // screen.
    const ScreenBox tagline = boxOf(scene, "Menu/Tagline");
    std::vector<ScreenBox> boxes;
    for (const std::string& name : controls) {
      SCOPED_TRACE(name);
      const ScreenBox box = boxOf(scene, "Menu/Settings/" + name);
      EXPECT_GE(box.lo.y, 0.f) << "runs off the bottom to y " << box.lo.y;
      EXPECT_GE(box.lo.x, 0.f);
      EXPECT_LE(box.hi.x, size.x);
      // y grows upwards, so the top edge of a control has to stay at or below the tagline's bottom
      // edge.
      EXPECT_LE(box.hi.y, tagline.lo.y) << "reaches over the tagline";
      // Comparing with the earlier boxes only tests each pair once, 28 pairs for the eight
      // controls. A box is added even when a check fails, which keeps the indexes in step with the
      // names.
      for (size_t i = 0; i < boxes.size(); ++i) EXPECT_FALSE(overlap(box, boxes[i])) << "covers " << controls[i];
      boxes.push_back(box);
    }
  }
}

TEST_F(MenuTest, GameModeHoldsTheLastChoice) {
  HeadlessScene scene("Giris");
  scene.run(1);
  tap(scene, "Menu/Main/Play");
  scene.run(kSlideFrames);
  tap(scene, "Menu/Play/TimeMode");
  EXPECT_EQ(scene.world().activeSceneName(), "Level Selects");
  EXPECT_EQ(preferences(scene.world()).getString("GameMode"), "TimeMode");
  tap(scene, "Selection/Back");
  ASSERT_EQ(scene.world().activeSceneName(), "Giris");
  tap(scene, "Menu/Main/Play");
  // The menu has been loaded afresh and starts on its main panel, so the Play panel has to slide
  // in again before its buttons can be tapped.
  scene.run(kSlideFrames);
  tap(scene, "Menu/Play/Standard");
  EXPECT_EQ(scene.world().activeSceneName(), "Level Selects");
  // The stored text is not the button's name: Standard is kept as "Normal". It also has to replace
  // the "TimeMode" left by the first choice.
  EXPECT_EQ(preferences(scene.world()).getString("GameMode"), "Normal");
}

TEST_F(MenuTest, TheMachinesScreenOpensOnlyWhatExists) {
  HeadlessScene scene("Level Selects");
  scene.run(1);
  const std::string cards[] = {"CraneMissions", "FreeMode", "Truck", "Forklift", "Car", "Backhoe"};
  std::string missing;
  for (const std::string& card : cards) {
    SCOPED_TRACE(card);
    // The expectation comes from the scene catalog, not from a fixed list, so a card whose scene
    // is added later is expected to open without a change here.
    bool exists = scene.world().system<SceneCatalog>().has(scene.component<PlayChoice>("Selection/" + card).scene);
    EXPECT_EQ(scene.watch("Selection/" + card + "/ComingSoon.active"), !exists);
    EXPECT_EQ(scene.component<Button>("Selection/" + card).interactable, exists);
    if (!exists && missing.empty()) missing = card;
  }
  // Skipped when every card has its scene, as there is then no disabled card to tap.
  if (!missing.empty()) {
    tap(scene, "Selection/" + missing);
    EXPECT_EQ(scene.world().activeSceneName(), "Level Selects") << "a machine still to come loads nothing";
  }
  tap(scene, "Selection/FreeMode");
  EXPECT_EQ(scene.world().activeSceneName(), "serbest");

  // The first scene has already moved on to the free mode yard, so the second card needs a fresh
  // machines screen.
  HeadlessScene again("Level Selects");
  again.run(1);
  tap(again, "Selection/Forklift");
  EXPECT_EQ(again.world().activeSceneName(), "forklift");
}

TEST_F(MenuTest, FreeModeIsOneButtonFromTheMenuAndBack) {
  struct Case {
    const char* label;
    bool byKey;
  };
  for (const Case& c : {Case{"M", true}, Case{"the Main menu button", false}}) {
    SCOPED_TRACE(c.label);
    HeadlessScene scene("Giris");
    scene.run(1);
    tap(scene, "Menu/Main/FreeMode");
    ASSERT_EQ(scene.world().activeSceneName(), "serbest");
    scene.run(1);
    EXPECT_EQ(text(scene, "YardUi/Electrics/Menu/KeyHint"), "M");
    // Opens the leave question by the key or by the button. The key is released with a frame of
    // its own, so the next call counts as a new press.
    auto ask = [&] {
      if (c.byKey) {
        scene.key("M", true);
        scene.run(1);
        scene.key("M", false);
        scene.run(1);
      } else {
        tap(scene, "YardUi/Electrics/Menu");
      }
    };
    // Asked first: Esc (or Stay) keeps the player in the yard.
    ask();
    ASSERT_EQ(scene.watch("YardUi/LeavePanel.active"), true);
    // The same key closes the question whichever way it was opened, and the yard must still be
    // running afterwards.
    scene.key("Escape", true);
    scene.run(1);
    scene.key("Escape", false);
    scene.run(1);
    EXPECT_EQ(scene.watch("YardUi/LeavePanel.active"), false);
    ask();
    tap(scene, "YardUi/LeavePanel/Box/Stay");
    EXPECT_EQ(scene.watch("YardUi/LeavePanel.active"), false);
    EXPECT_EQ(scene.world().activeSceneName(), "serbest");
    // Asked a third time, which shows that neither way of closing it keeps the question from
    // opening again. Only Leave changes the scene.
    ask();
    tap(scene, "YardUi/LeavePanel/Box/Leave");
    EXPECT_EQ(scene.world().activeSceneName(), "Giris");
  }
}

TEST_F(MenuTest, BannersShowOnTheMenuScreens) {
  for (const char* name : {"Giris", "Level Selects", "Level Select"}) {
    SCOPED_TRACE(name);
    HeadlessScene scene(name);
    // Three frames are too few for the advert to load, so the banner must be absent now and
    // present after the longer run below.
    scene.run(3);
    EXPECT_EQ(scene.world().find(HouseAdView::kBannerName), nullptr) << "still loading";
    scene.run(90);
    EXPECT_NE(scene.world().find(HouseAdView::kBannerName), nullptr);
  }
}

// The level grid with a level list of three of the build list's scenes, each standing in for a
// mission.
class LevelGridTest : public MenuTest {
 protected:
  // Has to run before the grid scene is built, since the grid makes its cells from this list. The
  // names must be scenes that can be loaded, because a test opens the first one.
  static void useLevels(HeadlessScene& scene) { levelProgress(scene.world()).setLevels({"crane", "drive", "demo"}); }
  // Play, Standard, Crane missions, as a player taps them; true when the grid is on screen.
  static bool fromTheMenuToTheGrid(HeadlessScene& scene) {
    scene.run(1);
    tap(scene, "Menu/Main/Play");
    scene.run(kSlideFrames);
    tap(scene, "Menu/Play/Standard");
    tap(scene, "Selection/CraneMissions");
    scene.run(1);
    // Two scenes have nearly the same name: Standard leads to the machines screen, "Level
    // Selects", and its crane card leads to the grid, "Level Select".
    return scene.world().activeSceneName() == "Level Select";
  }
  // Level numbers start at 1, as in the names of the grid's cells.
  static bool locked(HeadlessScene& scene, int n) {
    return scene.watch("Levels/Grid/Level " + std::to_string(n) + "/Lock.active").get<bool>();
  }
  // A star counts as lit when its colour equals the grid's own lit colour, so changing that colour
  // in the scene needs no change here. The result runs from 0 to kStars.
  static int stars(HeadlessScene& scene, int n) {
    int lit = 0;
    for (int s = 1; s <= LevelGrid::kStars; ++s)
      lit += scene.component<Image>("Levels/Grid/Level " + std::to_string(n) + "/Stars/Star" + std::to_string(s)).color ==
             scene.component<LevelGrid>("Levels").starOn;
    return lit;
  }
};

TEST_F(LevelGridTest, AnEmptyLevelListSaysSo) {
  HeadlessScene scene("Level Select");
  // Emptied before the first frame, which is when the grid fills itself.
  levelProgress(scene.world()).setLevels({});
  scene.run(1);
  EXPECT_EQ(scene.watch("Levels/Empty.active"), true);
  EXPECT_EQ(scene.world().find("Levels/Grid/Level 1"), nullptr);
}

TEST_F(LevelGridTest, FromTheMenuToLevelOneAndBackWithItsStars) {
  HeadlessScene scene("Giris");
  useLevels(scene);
  ASSERT_TRUE(fromTheMenuToTheGrid(scene));
  EXPECT_FALSE(locked(scene, 1)) << "the first level is always open";
  EXPECT_TRUE(locked(scene, 2));
  EXPECT_TRUE(locked(scene, 3));
  EXPECT_EQ(text(scene, "Levels/Grid/Level 1/Name"), "crane");
  // The tap goes to the locked cell while the grid is still on screen. Opening level 1 first would
  // leave nothing here to test.
  tap(scene, "Levels/Grid/Level 2");
  EXPECT_EQ(scene.world().activeSceneName(), "Level Select") << "a locked level does not open";
  tap(scene, "Levels/Grid/Level 1");
  ASSERT_EQ(scene.world().activeSceneName(), "crane");

  // The level is won with two stars, as the level end records it, and the grid comes back.
  LevelProgress& progress = levelProgress(scene.world());
  // Stars and completion are recorded separately, and the grid shows both: two lit stars and the
  // done mark. The third star is left unset, so the count must come out as 2 and not as the full
  // row.
  progress.setFlag("crane", "star_1", true);
  progress.setFlag("crane", "star_2", true);
  progress.setCompleted("crane", true);
  progress.loadLevel("Level Select");
  // loadLevel only asks for the scene, and the grid with the new progress exists after these
  // frames.
  scene.run(2);
  ASSERT_EQ(scene.world().activeSceneName(), "Level Select");
  EXPECT_EQ(stars(scene, 1), 2);
  EXPECT_EQ(scene.watch("Levels/Grid/Level 1/Done.active"), true);
  EXPECT_FALSE(locked(scene, 2)) << "the next level is unlocked";
  // Winning one level opens just the next one, so level 3 stays locked while level 2 is open
  // without stars.
  EXPECT_TRUE(locked(scene, 3));
  EXPECT_EQ(stars(scene, 2), 0);
}

TEST_F(LevelGridTest, LevelOneWonByPlayingItShowsItsStarsAndOpensLevelTwo) {
  HeadlessScene scene("Giris");
  ASSERT_TRUE(fromTheMenuToTheGrid(scene));
  // This test keeps the game's own level list, so it reads the name from the grid. The label is
  // also the scene's name, which the check after the tap relies on.
  const std::string first = text(scene, "Levels/Grid/Level 1/Name");
  EXPECT_TRUE(locked(scene, 2));
  tap(scene, "Levels/Grid/Level 1");
  ASSERT_EQ(scene.world().activeSceneName(), first);

  mission::playMissionOne(scene);
  ASSERT_EQ(scene.watch("LevelHud/levelbasarili.active"), true);
  // Next leads back to the grid, not straight into level two, which is why the second level is
  // opened from there below.
  tap(scene, "LevelHud/levelbasarili/Box/Next");
  ASSERT_EQ(scene.world().activeSceneName(), "Level Select");

  // The interstitial between the levels covers the grid until the player closes it.
  ASSERT_NE(scene.world().find(HouseAdView::kInterstitialName), nullptr);
  const std::string close = std::string(HouseAdView::kInterstitialName) + "/" + HouseAdView::kClosePath;
  // The close button is not there from the start, so the scene runs until it becomes active, for
  // at most 300 frames. Tapping earlier would leave the advert over the grid.
  ASSERT_TRUE(scene.runUntil([&] { return scene.watch(close + ".active").get<bool>(); }, 300));
  tap(scene, close);
  EXPECT_EQ(scene.world().find(HouseAdView::kInterstitialName), nullptr);

  // A mission played through this way earns all three stars, in contrast to the two set by hand in
  // the test before.
  EXPECT_EQ(stars(scene, 1), 3);
  EXPECT_EQ(scene.watch("Levels/Grid/Level 1/Done.active"), true);
  ASSERT_FALSE(locked(scene, 2)) << "the next level is open";
  const std::string second = text(scene, "Levels/Grid/Level 2/Name");
  tap(scene, "Levels/Grid/Level 2");
  EXPECT_EQ(scene.world().activeSceneName(), second);
}

TEST_F(MenuTest, SettingsChangedInTheMenuAreThereAfterARestart) {
  // The process id keeps test runs going on at the same time out of each other's folder, and the
  // removal below clears anything left under a reused id.
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("liftyard-menu-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  {
    // The block ends the first run before the second one opens the same folder, as quitting and
    // starting again would.
    HeadlessScene scene("Giris", folder);
    scene.run(1);
    tap(scene, "Menu/Main/Settings");
    scene.run(kSlideFrames);
    tap(scene, "Menu/Settings/Sound/Switch");
    tap(scene, "Menu/Settings/Graphics/Up");
    tap(scene, "Menu/Settings/Fullscreen/Switch");
    // One step down from the highest resolution, which the second run must show as "90%".
    tap(scene, "Menu/Settings/Resolution/Down");
    EXPECT_FALSE(switchOn(scene, "Menu/Settings/Sound/Switch"));
    EXPECT_TRUE(Display::fullscreen());
  }
  // Quality and display settings belong to the process and outlive the scene. Without this the
  // second run could find the first run's values still set and pass even if nothing had been
  // stored.
  resetDisplay();  // a new run of the game starts from the defaults
  {
    HeadlessScene scene("Giris", folder);
    scene.run(1);
    EXPECT_FALSE(switchOn(scene, "Menu/Settings/Sound/Switch"));
    // Music was not tapped, so it must still be on: storing one switch must not carry over to the
    // other.
    EXPECT_TRUE(switchOn(scene, "Menu/Settings/Music/Switch"));
    EXPECT_EQ(Quality::level(), Quality::defaultLevel() + 1);
    EXPECT_EQ(text(scene, "Menu/Settings/Graphics/Value"), Quality::name(Quality::defaultLevel() + 1));
    EXPECT_TRUE(switchOn(scene, "Menu/Settings/Fullscreen/Switch"));
    EXPECT_EQ(text(scene, "Menu/Settings/Resolution/Value"), "90%");
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ly
