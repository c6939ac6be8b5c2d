#pragma once
// The menu screens' plain moves: load a scene by its name ("Giris", "Level Selects",
// "Level Select", "serbest") and quit the game.
#include <string>

#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class MenuNavigation : public Component {
 public:
  static void describe(TypeBuilder<MenuNavigation>& t);

  void LoadScene(std::string sceneName);
  void Quit();
};

}  // namespace ly
