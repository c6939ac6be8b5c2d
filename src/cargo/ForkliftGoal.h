#pragma once
// The forklift yard's goal: once the game manager has counted `deliveries` deliveries it shows
// `finish` (the level end's token, which scores the level), and it keeps the HUD's tally. In a
// level against a countdown, the countdown running out first is game over: the game stops there,
// so a pallet set down after the finish menu showed wins nothing; the deliveries made first stop
// the countdown.
#include "cargo/timer.h"
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/ui/Text.h"

namespace ly {

class ForkliftGoal : public Component {
 public:
  int deliveries = 3;
  Ref<GameObject> finish;
  Ref<Text> label;  // "Delivered 1 / 3"
  Ref<timer> countdown;  // none in a level without one

  static void describe(TypeBuilder<ForkliftGoal>& t);

  void onFrame() override;

 private:
  bool reached = false;
  bool timeUp = false;
};

}  // namespace ly
