/*
 * The key press becomes Open or Close according to whether the panel is showing, so the panel's
 * active flag is the one pause state kept here and the key and the buttons stay in step. Both
 * moves stop or start time through the same game manager before they switch the panel.
 */
#include "shell/LevelPause.h"

#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

void LevelPause::describe(TypeBuilder<LevelPause>& t) {
  t.about("The level's pause: its key or button opens the pause panel and stops the game's time; shut while a level-end panel shows.")
      .field("gameManager", &LevelPause::gameManager)
      .about("the game manager that stops and starts the game's time")
      .field("panel", &LevelPause::panel)
      .about("the pause panel")
      .field("key", &LevelPause::key)
      .about("key that opens and closes the pause panel")
      .field("endPanels", &LevelPause::endPanels)
      .about("panels (game over, level success) while which the pause stays shut")
      .handler("Open", &LevelPause::Open)
      .about("button: open the pause panel and stop the game's time")
      .handler("Close", &LevelPause::Close)
      .about("button: close the pause panel and let the time run");
}

void LevelPause::onFrame() {
  if (!world().input().pressed(key)) return;
  if (panel->activeSelf())
    Close();
  else
    Open();
}

// Empty slots are skipped, and with no panels listed the pause is never held shut.
bool LevelPause::levelEnded() const {
  for (const Ref<GameObject>& p : endPanels)
    if (p && p->activeSelf()) return true;
  return false;
}

// The test sits here rather than in onFrame so that it covers the button as well as the key.
void LevelPause::Open() {
  if (levelEnded()) return;
  gameManager->Pause();
  panel->setActive(true);
}

void LevelPause::Close() {
  gameManager->Unpause();
  panel->setActive(false);
}

}  // namespace ly
