/*
 * Runs a level's pause, end and restart by setting the world's time scale to 0 or 1 and asking the
 * world for scenes. The delivered count lives in this object, feeds the HUD label as it grows and
 * is turned into money when the game is over. The two switches are wired in onCreate: a change is
 * written to the preferences, and the saved values are put back under the same keys.
 */
#include "shell/GameManager.h"

#include <string>

#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/store/SaveStore.h"
#include "shell/PreferenceSwitch.h"

namespace ly {

Ref<GameManager> GameManager::Instance;

void GameManager::describe(TypeBuilder<GameManager>& t) {
  using C = GameManager;
  t.about("The level's game manager: pause by the time scale, the game-over panel with the cargo and money, restart, menu, quit, and the in-game sound and music switches kept in the saved preferences.")
      .field("panelGameOver", &C::panelGameOver)
      .about("the game-over panel, shown by GameOver")
      .field("txtCollected", &C::txtCollected)
      .about("game-over panel label: the cargo delivered")
      .field("txtMoney", &C::txtMoney)
      .about("game-over panel label: the money the cargo earned")
      .field("cargo", &C::cargo)
      .about("HUD label of the running cargo count")
      .field("moneyForOneCargo", &C::moneyForOneCargo)
      .about("money earned per cargo delivered").range(0, 1000000)
      .field("chkSoundT", &C::chkSoundT)
      .about("in-game sound switch, restored from and saved to \"chkSounds\"")
      .field("chkMusicT", &C::chkMusicT)
      .about("in-game music switch, restored from and saved to \"chkMusic\"")
      .field("CollectedCargo", &C::CollectedCargo)
      .about("cargo delivered so far").runtime()
      .handler("AddCargo", &C::AddCargo)
      .about("count one cargo delivered and show the count")
      .handler("GameWin", &C::GameWin)
      .about("stop the game's time (the success panel is up)")
      .handler("GameOver", &C::GameOver)
      .about("show the game-over panel with the cargo and money, and stop the game's time")
      .handler("Restart", &C::Restart)
      .about("start the scene again, time running")
      .handler("Pause", &C::Pause)
      .about("stop the game's time")
      .handler("Unpause", &C::Unpause)
      .about("let the game's time run again")
      .handler("QuitGame", &C::QuitGame)
      .about("quit the game")
      .handler("BackToMenu", &C::BackToMenu)
      .about("go to the main menu (build index 0), time running")
      .handler("ToggleSound", &C::ToggleSound)
      .about("switch event: save the sound switch (\"chkSounds\")")
      .handler("ToggleMusic", &C::ToggleMusic)
      .about("switch event: save the music switch (\"chkMusic\")");
}

void GameManager::onCreate() {
  // Each manager overwrites the reference as it is created, so code that goes through `Instance`
  // reaches the newest one.
  Instance = refAs<GameManager>();
  Preferences& prefs = preferences(world());
  // A missing switch costs only its own step: the scene must still start unpaused.
  world().guarded(*this, "onCreate", [&] {
    // The switch is dereferenced inside the guarded step, so a missing one fails there and not in
    // onCreate itself.
    chkSoundT->onValueChanged.listen(*this, [this](bool on) { ToggleSound(on); });
  });
  world().guarded(*this, "onCreate", [&] {
    chkMusicT->onValueChanged.listen(*this, [this](bool on) { ToggleMusic(on); });
  });
  world().guarded(*this, "onCreate", [&] { restoreSwitch(*chkSoundT, prefs, pref::chkSounds); });
  world().guarded(*this, "onCreate", [&] { restoreSwitch(*chkMusicT, prefs, pref::chkMusic); });
  // Last and outside the guards, so the scene runs even when an earlier scene left the scale at 0.
  world().setTimeScale(1.f);
}

// The count goes up before the label is touched, and the label is rewritten from it, so the text
// is never the source of the number.
void GameManager::AddCargo() {
  CollectedCargo += 1;
  cargo->text = std::to_string(CollectedCargo);
}

void GameManager::GameWin() { world().setTimeScale(0.f); }

// The labels are filled before the panel is activated, so it does not come up with old text. Three
// cargo at the default 10 each show "3" and "30".
void GameManager::GameOver() {
  txtCollected->text = std::to_string(CollectedCargo);
  txtMoney->text = std::to_string(CollectedCargo * moneyForOneCargo);
  panelGameOver->setActive(true);
  world().setTimeScale(0.f);
}

// Pause, GameWin and GameOver leave the scale at 0, so it goes back to 1 before the scene is asked
// for.
void GameManager::Restart() {
  world().setTimeScale(1.f);
  world().requestScene(world().activeSceneIndex());
}

// The scale is set, not counted: two pauses in a row are undone by one Unpause.
void GameManager::Pause() { world().setTimeScale(0.f); }

void GameManager::Unpause() { world().setTimeScale(1.f); }

void GameManager::QuitGame() { world().requestQuit(); }

void GameManager::BackToMenu() {
  world().setTimeScale(1.f);
  world().requestScene(0);
}

// Stored as the words "true" and "false" under the key that onCreate restores from, so both places
// must use the same key.
void GameManager::ToggleSound(bool on) { preferences(world()).set(pref::chkSounds, on ? "true" : "false"); }

void GameManager::ToggleMusic(bool on) { preferences(world()).set(pref::chkMusic, on ? "true" : "false"); }

}  // namespace ly
