#include "shell/PlayChoice.h"

#include "host/content/BuildList.h"
#include "host/ui/Button.h"

namespace ly {

void PlayChoice::describe(TypeBuilder<PlayChoice>& t) {
  t.field("scene", &PlayChoice::scene).field("button", &PlayChoice::button).field("comingSoon", &PlayChoice::comingSoon);
}

bool PlayChoice::available() const { return world().system<SceneCatalog>().has(scene); }

void PlayChoice::onFirstFrame() {
  bool open = available();
  if (GameObject* soon = comingSoon.get()) soon->setActive(!open);
  button->interactable = open;
}

}  // namespace ly
