#pragma once
// Shows or hides an object on a key or an on-screen button: the free-flight camera, which draws
// over the other views while it is active, and the help overlay.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/core/GameObject.h"
#include "host/input/Keys.h"

namespace ly {

class KeyToggle : public Component {
 public:
  static void describe(TypeBuilder<KeyToggle>& t);

  void onFrame() override;

  // Button handler.
  void Toggle();

  KeyCode key = KeyCode::None;
  KeyCode closeKey = KeyCode::None;  // hides the target when pressed, never shows it (Esc on a list)
  Ref<GameObject> target;
};

}  // namespace ly
