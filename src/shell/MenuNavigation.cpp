/*
 * Both handlers hand their request straight to the world and keep no state; the button's argument
 * is passed on unchanged, so it must be the scene's exact name.
 */
#include "shell/MenuNavigation.h"

#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

void MenuNavigation::describe(TypeBuilder<MenuNavigation>& t) {
  t.about("Menu buttons that load a scene by name or quit the game.")
      .handler("LoadScene", &MenuNavigation::LoadScene)
      .about("button: load the scene of that name")
      .handler("Quit", &MenuNavigation::Quit)
      .about("button: quit the game");
}

void MenuNavigation::LoadScene(std::string sceneName) { world().requestScene(sceneName); }

void MenuNavigation::Quit() { world().requestQuit(); }

}  // namespace ly
