/*
 * Looks the scene's name up in the catalogue once, at creation, and sets the button and the mark
 * to opposite states from that one answer. A later change of the scene field does not update them.
 */
#include "shell/PlayChoice.h"

#include "host/content/BuildList.h"
#include "host/core/Registry.h"
#include "host/ui/Button.h"

namespace ly {

void PlayChoice::describe(TypeBuilder<PlayChoice>& t) {
  t.about("A machine's choice on the machines screen: it takes presses only while its scene is in the build list.")
      .field("scene", &PlayChoice::scene)
      .about("name of the scene the choice leads to")
      .field("button", &PlayChoice::button)
      .about("the choice's button, taking presses only while the scene exists")
      .field("comingSoon", &PlayChoice::comingSoon)
      .about("shown while the scene does not exist yet");
}

bool PlayChoice::available() const { return world().system<SceneCatalog>().has(scene); }

void PlayChoice::onCreate() {
  bool open = available();
  // The mark may be left unset; the button is used without a test and must be assigned.
  if (GameObject* soon = comingSoon.get()) soon->setActive(!open);
  button->interactable = open;
}

}  // namespace ly
