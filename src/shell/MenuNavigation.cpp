#include "shell/MenuNavigation.h"

#include "host/core/World.h"

namespace ly {

void MenuNavigation::describe(TypeBuilder<MenuNavigation>& t) {
  t.handler("LoadScene", &MenuNavigation::LoadScene).handler("Quit", &MenuNavigation::Quit);
}

void MenuNavigation::LoadScene(std::string sceneName) { world().requestScene(sceneName); }

void MenuNavigation::Quit() { world().requestQuit(); }

}  // namespace ly
