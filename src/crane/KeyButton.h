#pragma once
// An on-screen button that holds a key down while a pointer holds it, so the key-driven
// electrics (headlights, indicators, the camera swap) and the cargo key can be worked by touch as
// well. Hidden while held (a Tie button that hides once the cargo is tied), it lets the key go.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/input/Keys.h"

namespace ly {

class KeyButton : public Component {
 public:
  static void describe(TypeBuilder<KeyButton>& t);

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onActiveChanged(bool active) override;

  KeyCode key = KeyCode::None;

 private:
  bool holding_ = false;
};

}  // namespace ly
