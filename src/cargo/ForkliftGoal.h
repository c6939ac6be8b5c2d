#pragma once
// The forklift yard's goal: once the game manager has counted `deliveries` deliveries it shows
// `finish` (the level end's token, which scores the level), and it keeps the HUD's tally.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/ui/Text.h"

namespace ly {

class ForkliftGoal : public Component {
 public:
  int deliveries = 3;
  Ref<GameObject> finish;
  Ref<Text> label;  // "Delivered 1 / 3"

  static void describe(TypeBuilder<ForkliftGoal>& t);

  void onFrame() override;

 private:
  bool reached = false;
};

}  // namespace ly
