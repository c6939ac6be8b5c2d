#pragma once
// A way to play on the selection screen, open only when its scene is in the build list: until
// then its button takes no presses and its "coming soon" mark shows, so no button loads nothing.
#include <string>

#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class Button;

class PlayChoice : public Component {
 public:
  // The scene this choice leads to.
  std::string scene;
  Ref<Button> button;
  // Shown while the scene does not exist yet.
  Ref<GameObject> comingSoon;

  static void describe(TypeBuilder<PlayChoice>& t);
  // At creation, not on the first frame: a tap in the scene's first frame must already find the
  // button closed.
  void onCreate() override;

  bool available() const;
};

}  // namespace ly
