// The Controls page and the player's own keys: what clashes, what is saved, and a rebinding made
// in the menu driving the crane in a level after the game starts again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "app/Components.h"
#include "crane/ControlsPage.h"
#include "crane/KeyController.h"
#include "crane/PlayerKeys.h"
#include "host/store/SaveStore.h"
#include "support/CraneSteps.h"
#include "support/HeadlessScene.h"

namespace ly {
namespace {

// The keys are returned by value, so they outlive the scene they were read from.
PlayerKeys::Keys shippedKeys() {
  HeadlessScene scene("Crane 1");
  return PlayerKeys::of(scene.component<KeyController>("Keys"));
}

// A chord is a shared key held with one of two direction keys, so a plain key put on LeftShift
// clashes with both directions and the chord key itself. Two chords may share a direction key as
// long as their shared keys differ, which is why PageDown is free for arrowForward_A. Moving
// arrow_AB to LeftControl removes that difference and clashes with the whole hook chord.
TEST(PlayerKeysTest, AKeyClashesWithEveryBindingOnePressWouldWorkWithIt) {
  const PlayerKeys::Keys keys = shippedKeys();
  struct Case {
    const char* label;
    const char* field;
    KeyCode key;
    std::vector<std::string> clashes;
  };
  const Case cases[] = {
      {"a plain key on another plain key", "beepSound", KeyCode::U, {"arrowUp"}},
      {"a free key", "beepSound", KeyCode::Y, {}},
      {"no key at all", "beepSound", KeyCode::None, {}},
      {"a direction key on its own chord's other direction", "arrowForward_A", KeyCode::G, {"arrowBack_B"}},
      {"a direction key another chord uses", "arrowForward_A", KeyCode::PageDown, {}},
      {"a plain key that is a chord key", "beepSound", KeyCode::LeftShift, {"arrowForward_A", "arrowBack_B", "arrow_AB"}},
      {"a plain key that is a direction key", "cargoCapture", KeyCode::T,
       {"arrowForward_A", "arrow_AB", "hookUp_A", "hook_AB"}},
      {"a chord key on a chord with the same directions", "arrow_AB", KeyCode::LeftControl, {"hookUp_A", "hookDown_B", "hook_AB"}},
      {"a jack's chord on the next jack's", "supportsFL_AB", KeyCode::Alpha2, {"supportsFR_A", "supportsFR_B", "supportsFR_AB"}},
      {"a chord key on a free key", "supportsFL_AB", KeyCode::Alpha9, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> got = PlayerKeys::clashes(keys, c.field, c.key);
    std::vector<std::string> want = c.clashes;
    // The order in which clashes are listed does not matter here, so both lists are sorted before
    // they are compared.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
  }
  // The game's own keys clash with nothing: every binding keeps its key.
  for (auto& [field, key] : keys) EXPECT_EQ(PlayerKeys::clashes(keys, field, key), std::vector<std::string>{}) << field;
  // Reserved keys are a separate check from clashes: they belong to the game and not to a binding,
  // and an empty answer means the key is free to choose.
  EXPECT_EQ(PlayerKeys::reservedFor(KeyCode::W), "driving");
  EXPECT_EQ(PlayerKeys::reservedFor(KeyCode::Escape), "pause and freeing the mouse");
  EXPECT_EQ(PlayerKeys::reservedFor(KeyCode::Y), "");
}

TEST(PlayerKeysTest, SavedKeysReadBackAndADamagedPairIsLeftOutAlone) {
  registerAllComponents();
  std::vector<std::string> problems;
  // Six pieces give two keys and three problems: the unknown field, the unknown key name and the
  // piece without an equals sign. The empty piece between two commas is passed over without a
  // report.
  PlayerKeys::Keys keys = PlayerKeys::parse("rotationCraneLeft=Y,bogus=Q,arrowUp=NotAKey,,hook_AB=RightControl,onOffHook", &problems);
  EXPECT_EQ(keys, (PlayerKeys::Keys{{"rotationCraneLeft", KeyCode::Y}, {"hook_AB", KeyCode::RightControl}}));
  EXPECT_EQ(problems.size(), 3u);
  EXPECT_EQ(PlayerKeys::parse(PlayerKeys::format(keys)), keys);
}

// Gives each test a fresh directory for saved data. Scenes opened on it one after the other share
// what was saved, as a restarted game would, while tests cannot see each other's keys.
class ControlsPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string, and the
    // path may be taken from it only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "liftyard-controls-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  static std::string message(HeadlessScene& menu) { return menu.watch("Menu/Controls/Message#Text.text").get<std::string>(); }
  static std::string shown(HeadlessScene& menu, const std::string& field) {
    return menu.watch("Menu/Controls/" + field + "/Key/Label#Text.text").get<std::string>();
  }
  // Walks to the page as a player would. Each button is pressed and released, and the frames in
  // between let one page give way to the next before it is used.
  static void openControls(HeadlessScene& menu) {
    menu.run(2);
    menu.press("Menu/Main/Settings");
    menu.release("Menu/Main/Settings");
    menu.run(30);
    menu.press("Menu/Settings/Controls");
    menu.release("Menu/Settings/Controls");
    menu.run(30);
  }

  std::filesystem::path dir;
};

TEST_F(ControlsPageTest, ARebindingMadeInTheSettingsSurvivesARestartAndDrivesTheCrane) {
  {
    // The block ends the menu scene before the level opens on the same directory, so the new key
    // can reach the level only through what was saved.
    HeadlessScene menu("Giris", dir);
    openControls(menu);
    EXPECT_EQ(menu.watch("Menu/Controls#RectTransform.alpha"), 1.0) << "the page shows";
    EXPECT_EQ(shown(menu, "rotationCraneRight"), "Q");
    EXPECT_EQ(menu.watch("Menu/Controls/rotationCraneRight/Caption#Text.text"), "Slew anticlockwise");
    menu.press("Menu/Controls/rotationCraneRight/Key");
    menu.release("Menu/Controls/rotationCraneRight/Key");
    // The page must be waiting for a key before one is tapped; the label checked next shows that
    // it is.
    menu.run(1);
    EXPECT_EQ(shown(menu, "rotationCraneRight"), "press a key");
    menu.tap("Y");
    EXPECT_EQ(message(menu), "\"Slew anticlockwise\" is now Y");
    EXPECT_EQ(shown(menu, "rotationCraneRight"), "Y");
    menu.game().quit();
  }
  HeadlessScene level("Crane 1", dir);
  EXPECT_EQ(level.watch("Keys#KeyController.rotationCraneRight"), "Y");
  // The other slew direction was not touched and must keep the game's key.
  EXPECT_EQ(level.watch("Keys#KeyController.rotationCraneLeft"), "E");
  level.run(1);
  // The slew button's hint shows the player's key.
  EXPECT_EQ(level.watch("CraneHud/Buttons/SlewLeft/KeyHint#Text.text"), "Y");
  // Crane keys do nothing while the crane is not ready, so without this step the check on Q would
  // prove nothing. Y turning the turret afterwards shows that Q stood still because it was
  // unbound.
  readyTheCrane(level);
  const std::string turret = "CraneTruck/Carrier/TurretMount/Crane/Turret.localEuler";
  Json before = level.watch(turret);
  level.key("Q", true);
  level.run(60);
  level.key("Q", false);
  EXPECT_EQ(level.watch(turret), before) << "Q no longer slews";
  level.key("Y", true);
  level.run(60);
  level.key("Y", false);
  EXPECT_NE(level.watch(turret), before) << "Y slews";
}

// The help is read in another scene than the one where the key was changed. The slew line mixes an
// untouched E with the new Y, and the extend line shows that unchanged chords still read as the
// game ships them.
TEST_F(ControlsPageTest, TheHelpListNamesThePlayersKeys) {
  {
    HeadlessScene menu("Giris", dir);
    openControls(menu);
    menu.press("Menu/Controls/rotationCraneRight/Key");
    menu.release("Menu/Controls/rotationCraneRight/Key");
    menu.run(1);
    menu.tap("Y");
    menu.game().quit();
  }
  HeadlessScene yard("serbest", dir);
  yard.run(2);
  yard.tap("F1");
  std::string help = yard.watch("YardUi/HelpPanel/Panel/Text#Text.text").get<std::string>();
  EXPECT_NE(help.find("E / Y: slew"), std::string::npos) << help;
  EXPECT_NE(help.find("Shift + T / G: extend / retract"), std::string::npos) << help;
}

TEST_F(ControlsPageTest, AClashIsRefusedUntilResolvedAndResetBringsTheGamesKeysBack) {
  HeadlessScene menu("Giris", dir);
  openControls(menu);
  menu.press("Menu/Controls/rotationCraneRight/Key");
  menu.release("Menu/Controls/rotationCraneRight/Key");
  menu.run(1);
  menu.tap("U");
  EXPECT_NE(message(menu).find("U already works \"Boom up\""), std::string::npos) << message(menu);
  // A refused key changes nothing and the page goes on waiting, so W can be tapped next without
  // pressing the row again. W is refused for another reason: no binding holds it, but the game
  // reserves it.
  EXPECT_EQ(menu.watch("Keys#KeyController.rotationCraneRight"), "Q");
  EXPECT_EQ(menu.watch("Menu/Controls#ControlsPage.choosing"), "rotationCraneRight");
  menu.tap("W");
  EXPECT_NE(message(menu).find("the game's key for driving"), std::string::npos) << message(menu);
  // The clash resolved: boom up moves to another key, then the slew takes U.
  menu.tap("Escape");
  // Escape is a reserved key too, but here it ends the choice without binding anything.
  EXPECT_EQ(menu.watch("Menu/Controls#ControlsPage.choosing"), "");
  // The order matters: boom up has to leave U before the slew can take it, or the second choice
  // would be refused like the first.
  menu.press("Menu/Controls/arrowUp/Key");
  menu.release("Menu/Controls/arrowUp/Key");
  menu.run(1);
  menu.tap("Y");
  menu.press("Menu/Controls/rotationCraneRight/Key");
  menu.release("Menu/Controls/rotationCraneRight/Key");
  menu.run(1);
  menu.tap("U");
  EXPECT_EQ(menu.watch("Keys#KeyController.rotationCraneRight"), "U");
  EXPECT_EQ(menu.watch("Keys#KeyController.arrowUp"), "Y");
  // Only the keys that differ from the game's own are stored.
  EXPECT_EQ(preferences(menu.world()).get(pref::keyBindings), "arrowUp=Y,rotationCraneRight=U");
  menu.press("Menu/Controls/Reset");
  menu.release("Menu/Controls/Reset");
  menu.run(1);
  EXPECT_EQ(menu.watch("Keys#KeyController.rotationCraneRight"), "Q");
  EXPECT_EQ(shown(menu, "arrowUp"), "U");
  // Reset removes the stored entry altogether instead of saving the game's keys as if the player
  // had chosen them.
  EXPECT_FALSE(preferences(menu.world()).has(pref::keyBindings.key));
}

}  // namespace
}  // namespace ly
