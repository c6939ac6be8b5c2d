#pragma once
// The game manager of every playable scene: pauses and resumes play by the time scale, shows the
// game-over panel with the delivered cargo and the money it earned, restarts the scene, goes back
// to the menu or quits, keeps the HUD's running cargo count, and ties the in-game sound and music
// switches to the saved preferences. The last one created is `Instance`.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/ui/Switch.h"
#include "host/ui/Text.h"

namespace ly {

class GameManager : public Component {
 public:
  static Ref<GameManager> Instance;

  Ref<GameObject> panelGameOver;
  Ref<Text> txtCollected;
  Ref<Text> txtMoney;
  Ref<Text> cargo;  // the HUD's running count
  int moneyForOneCargo = 10;
  Ref<Switch> chkSoundT;
  Ref<Switch> chkMusicT;

  static void describe(TypeBuilder<GameManager>& t);

  void onCreate() override;

  void AddCargo();
  void GameWin();
  void GameOver();
  void Restart();
  void Pause();
  void Unpause();
  void QuitGame();
  void BackToMenu();
  void ToggleSound(bool on);
  void ToggleMusic(bool on);

  int collectedCargo() const { return CollectedCargo; }

 private:
  int CollectedCargo = 0;
};

}  // namespace ly
