#pragma once
// Keys that work a three-position lever the way a finger does: held, the raise key puts the lever
// at its top (+1) and the lower key at its bottom (-1); let go, it springs back to its rest value.
// The forklift's lift reads only the lever's positions, so its keys move the lever.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/input/Keys.h"
#include "host/ui/Slider.h"

namespace ly {

class LeverKeys : public Component {
 public:
  Ref<Slider> lever;
  KeyCode raiseKey = KeyCode::PageUp;
  KeyCode lowerKey = KeyCode::PageDown;

  static void describe(TypeBuilder<LeverKeys>& t);

  void onFrame() override;
};

}  // namespace ly
