#pragma once
// The settings' load limiter switch: shows the saved choice when the menu opens and saves the
// player's change at once. Off by default: the crane's indicator then only warns, while a level
// may still ask for the limiter on its own.
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class Switch;

class LoadLimiterSetting : public Component {
 public:
  Ref<Switch> limiterSwitch;

  static void describe(TypeBuilder<LoadLimiterSetting>& t);
  void onFirstFrame() override;
  // The switch's value-changed handler.
  void limiterOn(bool on);
};

}  // namespace ly
