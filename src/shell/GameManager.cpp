#include "shell/GameManager.h"

#include <string>

#include "host/core/World.h"
#include "host/store/SaveStore.h"
#include "shell/PreferenceSwitch.h"

namespace ly {

Ref<GameManager> GameManager::Instance;

void GameManager::describe(TypeBuilder<GameManager>& t) {
  using C = GameManager;
  t.field("panelGameOver", &C::panelGameOver)
      .field("txtCollected", &C::txtCollected)
      .field("txtMoney", &C::txtMoney)
      .field("cargo", &C::cargo)
      .field("moneyForOneCargo", &C::moneyForOneCargo)
      .field("chkSoundT", &C::chkSoundT)
      .field("chkMusicT", &C::chkMusicT)
      .field("CollectedCargo", &C::CollectedCargo)
      .handler("AddCargo", &C::AddCargo)
      .handler("GameWin", &C::GameWin)
      .handler("GameOver", &C::GameOver)
      .handler("Restart", &C::Restart)
      .handler("Pause", &C::Pause)
      .handler("Unpause", &C::Unpause)
      .handler("QuitGame", &C::QuitGame)
      .handler("BackToMenu", &C::BackToMenu)
      .handler("ToggleSound", &C::ToggleSound)
      .handler("ToggleMusic", &C::ToggleMusic);
}

void GameManager::onCreate() {
  Instance = refAs<GameManager>();
  Preferences& prefs = preferences(world());
  // A missing switch costs only its own step: the scene must still start unpaused.
  world().guarded(*this, "onCreate", [&] {
    chkSoundT->onValueChanged.listen(*this, [this](bool on) { ToggleSound(on); });
  });
  world().guarded(*this, "onCreate", [&] {
    chkMusicT->onValueChanged.listen(*this, [this](bool on) { ToggleMusic(on); });
  });
  world().guarded(*this, "onCreate", [&] { restoreSwitch(*chkSoundT, prefs, pref::chkSounds); });
  world().guarded(*this, "onCreate", [&] { restoreSwitch(*chkMusicT, prefs, pref::chkMusic); });
  world().setTimeScale(1.f);
}

void GameManager::AddCargo() {
  CollectedCargo += 1;
  cargo->text = std::to_string(CollectedCargo);
}

void GameManager::GameWin() { world().setTimeScale(0.f); }

void GameManager::GameOver() {
  txtCollected->text = std::to_string(CollectedCargo);
  txtMoney->text = std::to_string(CollectedCargo * moneyForOneCargo);
  panelGameOver->setActive(true);
  world().setTimeScale(0.f);
}

void GameManager::Restart() {
  world().setTimeScale(1.f);
  world().requestScene(world().activeSceneIndex());
}

void GameManager::Pause() { world().setTimeScale(0.f); }

void GameManager::Unpause() { world().setTimeScale(1.f); }

void GameManager::QuitGame() { world().requestQuit(); }

void GameManager::BackToMenu() {
  world().setTimeScale(1.f);
  world().requestScene(0);
}

void GameManager::ToggleSound(bool on) { preferences(world()).set(pref::chkSounds, on ? "true" : "false"); }

void GameManager::ToggleMusic(bool on) { preferences(world()).set(pref::chkMusic, on ? "true" : "false"); }

}  // namespace ly
