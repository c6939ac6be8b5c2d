#include "shell/LevelPause.h"

#include "host/core/World.h"

namespace ly {

void LevelPause::describe(TypeBuilder<LevelPause>& t) {
  t.field("gameManager", &LevelPause::gameManager)
      .field("panel", &LevelPause::panel)
      .field("key", &LevelPause::key)
      .field("endPanels", &LevelPause::endPanels)
      .handler("Open", &LevelPause::Open)
      .handler("Close", &LevelPause::Close);
}

void LevelPause::onFrame() {
  if (!world().input().pressed(key)) return;
  if (panel->activeSelf())
    Close();
  else
    Open();
}

bool LevelPause::levelEnded() const {
  for (const Ref<GameObject>& p : endPanels)
    if (p && p->activeSelf()) return true;
  return false;
}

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
