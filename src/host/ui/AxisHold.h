#pragma once
// Holds a named axis of the virtual-input layer at a value while the button it is bound to is
// held: an on-screen pedal feeds "Vertical" this way, so whatever reads the axes sees the pedal
// as it sees the keys or a stick. Bind the button's press to Hold and its release to Release.
#include <string>

#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class AxisHold : public Component {
 public:
  std::string axis = "Vertical";
  float value = 1.f;

  void Hold();
  void Release();
  // Disabled, hidden or gone with its scene while held, it lets go of the axis.
  void onActiveChanged(bool active) override;
  void onDestroy() override { Release(); }

  static void describe(TypeBuilder<AxisHold>& t);

 private:
  bool holding_ = false;
};

}  // namespace ly
