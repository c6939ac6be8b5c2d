/*
 * Builds a GameManager by hand in the fixture's in-memory world and checks what it does to the
 * labels, the stored switch texts, the time scale and the scene loads. Each manager is wired
 * inside a beginLoad/endLoad bracket, so its startup finds the references filled in. The tests
 * then call its methods directly and read the effects from the world, the preferences and the
 * fixture's list of loads. The time scale changes at once, while a requested scene load reaches
 * that list only after a frame.
 */
#include <optional>

#include "host/core/Log.h"
#include "shell/GameManager.h"
#include "shell/Reset.h"
#include "shell/ShellFixture.h"

namespace ly {
namespace {

class GameManagerTest : public ShellFixture {
 protected:
  // A game manager wired to its switches, labels and panel; the switches start as given.
  GameManager& makeManager(bool soundOn = true, bool musicOn = true) {
    // The component is added before its fields are filled, so the bracket has to hold its startup
    // back until endLoad. The tests read the restored switches right after this returns, without
    // running a frame.
    world.beginLoad();
    GameObject& hud = world.createObject("Hud");
    auto text = [&](const char* name) { return world.createObject(name, &hud.transform()).addComponent<Text>().refAs<Text>(); };
    auto toggle = [&](const char* name, bool on) {
      Switch& s = world.createObject(name, &hud.transform()).addComponent<Switch>();
      // Setting the state without notifying makes it scene data rather than a flip by the player.
      s.setOnWithoutNotify(on);
      return s.refAs<Switch>();
    };
    GameObject& panel = world.createObject("GameOver", &hud.transform());
    // Hidden at first, so the game over test can see it being opened and the win test can see it
    // left alone.
    panel.setActive(false);
    GameManager& gm = hud.addComponent<GameManager>();
    gm.panelGameOver = panel.ref();
    gm.txtCollected = text("Collected");
    gm.txtMoney = text("Money");
    gm.cargo = text("Cargo");
    gm.chkSoundT = toggle("Sound", soundOn);
    gm.chkMusicT = toggle("Music", musicOn);
    world.endLoad();
    return gm;
  }
};

// One row drives both switches with the same text and the same scene state. An empty optional
// means the key is absent, which is not the same as an empty text.
struct SwitchCase {
  const char* label;
  std::optional<std::string> stored;  // "chkSounds" and "chkMusic" before the scene starts
  bool sceneOn;                       // the switches as the scene made them
  bool expectOn;
  std::optional<std::string> expectStored;
};

// The first two rows differ only in the scene's state: a missing key counts as on, so a switch
// already on writes nothing, while one that is off is turned on and stores "true".
const SwitchCase kSwitchCases[] = {
    {"nothing stored, scene on: on, nothing written", std::nullopt, true, true, std::nullopt},
    {"nothing stored, scene off: turned on and written", std::nullopt, false, true, "true"},
    {"stored false: off", "false", true, false, "false"},
    {"stored true, scene off: on", "true", false, true, "true"},
    {"other text, scene on: kept on", "ja", true, true, "ja"},
    {"other text, scene off: kept off", "ja", false, false, "ja"},
};

class SwitchRestoreTest : public GameManagerTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchRestoreTest, RestoresBothSwitchesFromTheStore) {
  const SwitchCase& c = GetParam();
  if (c.stored) {
    prefs().set(pref::chkSounds, *c.stored);
    prefs().set(pref::chkMusic, *c.stored);
  }
  GameManager& gm = makeManager(c.sceneOn, c.sceneOn);
  for (const StringPreference* key : {&pref::chkSounds, &pref::chkMusic}) {
    SCOPED_TRACE(key->key);
    // The address picks the switch, which works because the list holds pointers to the same two
    // preference objects.
    Switch& s = key == &pref::chkSounds ? *gm.chkSoundT : *gm.chkMusicT;
    EXPECT_EQ(s.isOn(), c.expectOn);
    EXPECT_EQ(prefs().has(key->key), c.expectStored.has_value());
    if (c.expectStored) {
      EXPECT_EQ(prefs().getString(key->key), *c.expectStored);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SwitchRestoreTest, ::testing::ValuesIn(kSwitchCases),
                         [](const auto& info) {
                           std::string n = info.param.label;
                           // Test names may hold only letters, digits and underscores, so "stored
                           // false: off" becomes "stored_false__off". Labels must therefore differ
                           // in more than punctuation.
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST_F(GameManagerTest, SwitchesWriteTheirStateWhenFlipped) {
  GameManager& gm = makeManager();
  gm.chkSoundT->setOn(false);
  gm.chkMusicT->setOn(false);
  EXPECT_EQ(prefs().get(pref::chkSounds), "false");
  EXPECT_EQ(prefs().get(pref::chkMusic), "false");
  // Flipping one switch back alone shows that the two keys are not mixed up.
  gm.chkMusicT->setOn(true);
  EXPECT_EQ(prefs().get(pref::chkMusic), "true");
  EXPECT_EQ(prefs().get(pref::chkSounds), "false");
}

TEST_F(GameManagerTest, CreationUnpausesAndBecomesTheInstance) {
  // Frozen beforehand, so a scale of 1 afterwards has to come from the manager's creation.
  world.setTimeScale(0.f);
  GameManager& first = makeManager();
  EXPECT_EQ(world.time().timeScale, 1.f);
  GameManager& second = makeManager();
  EXPECT_EQ(GameManager::Instance.get(), &second);
  EXPECT_NE(&first, &second);
}

TEST_F(GameManagerTest, GameOverShowsCargoAndMoneyAndFreezes) {
  struct Case {
    const char* label;
    int deliveries;
    const char* collected;
    const char* money;
  };
  for (const Case& c : {Case{"no delivery", 0, "0", "0"}, Case{"three deliveries", 3, "3", "30"}}) {
    SCOPED_TRACE(c.label);
    GameManager& gm = makeManager();
    // Goes through the static instance, which has to be the manager made for this case. Each
    // delivery is worth 10, so three give "3" and "30".
    for (int i = 0; i < c.deliveries; ++i) GameManager::Instance->AddCargo();
    if (c.deliveries) {
      EXPECT_EQ(gm.cargo->text, c.collected);
    }
    // The clock at zero calls it every frame: nothing accumulates.
    for (int call = 0; call < 2; ++call) {
      gm.GameOver();
      EXPECT_EQ(gm.txtCollected->text, c.collected);
      EXPECT_EQ(gm.txtMoney->text, c.money);
      EXPECT_TRUE(gm.panelGameOver->activeSelf());
      EXPECT_EQ(world.time().timeScale, 0.f);
    }
  }
}

TEST_F(GameManagerTest, PauseResumeAndSceneChanges) {
  GameManager& gm = makeManager();
  gm.Pause();
  EXPECT_EQ(world.time().timeScale, 0.f);
  gm.Unpause();
  EXPECT_EQ(world.time().timeScale, 1.f);
  gm.GameWin();
  EXPECT_EQ(world.time().timeScale, 0.f);
  EXPECT_FALSE(gm.panelGameOver->activeSelf());

  // Called while the win still holds the clock at zero: the scale must return to 1 before the load
  // is made, which takes the next frame. The fixture's running scene has index 4, hence "#4".
  gm.Restart();
  EXPECT_EQ(world.time().timeScale, 1.f);
  frame();
  EXPECT_EQ(loads, std::vector<std::string>{"#4"});

  GameManager& again = makeManager();
  again.Pause();
  again.BackToMenu();
  EXPECT_EQ(world.time().timeScale, 1.f);
  frame();
  // Only the last entry counts here, since the restart's "#4" is still in the list.
  EXPECT_EQ(loads.back(), "#0");

  makeManager().QuitGame();
  EXPECT_TRUE(world.quitRequested());
}

TEST_F(GameManagerTest, MissingPiecesStopOnlyTheirOwnStep) {
  LogCapture log;
  world.setTimeScale(0.f);
  world.beginLoad();
  // None of the references is set, so startup logs errors, yet unpausing and a later Pause must
  // still work.
  GameManager& gm = world.createObject("Bare").addComponent<GameManager>();
  world.endLoad();
  EXPECT_EQ(world.time().timeScale, 1.f);  // the scene still starts unpaused
  EXPECT_FALSE(log.errors().empty());
  EXPECT_FALSE(prefs().has(pref::chkSounds.key));
  gm.Pause();
  EXPECT_EQ(world.time().timeScale, 0.f);
}

TEST_F(GameManagerTest, ResetReloadsOnRWithoutTouchingTheTimeScale) {
  world.createObject("Keys").addComponent<Reset>();
  world.setTimeScale(0.f);
  frame();
  EXPECT_TRUE(loads.empty());
  world.input().setKey(KeyCode::R, true);
  frame();
  EXPECT_EQ(loads, std::vector<std::string>{"#4"});
  // Unlike GameManager's Restart, this reload leaves a frozen clock frozen.
  EXPECT_EQ(world.time().timeScale, 0.f);
}

}  // namespace
}  // namespace ly
