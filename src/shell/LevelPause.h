#pragma once
// The level HUD's pause: its key (Esc) or the pause button opens the pause panel and stops game
// time through the game manager; the key again or the resume button closes it and lets time run.
// While the game-over or level-success panel is up the pause stays shut, so it cannot unfreeze them.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/input/Keys.h"
#include "shell/GameManager.h"

namespace ly {

class LevelPause : public Component {
 public:
  Ref<GameManager> gameManager;
  Ref<GameObject> panel;
  KeyCode key = KeyCode::Escape;
  List<Ref<GameObject>> endPanels;  // game over, level success

  static void describe(TypeBuilder<LevelPause>& t);
  void onFrame() override;

  void Open();
  void Close();

 private:
  bool levelEnded() const;
};

}  // namespace ly
