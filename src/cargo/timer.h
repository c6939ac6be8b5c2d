#pragma once
// A whole-second countdown: one second off `timeLeft` per second of game time down to 0, shown
// on its label; at 0 the finish menu shows and the on-screen controls hide.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/ui/Text.h"

namespace ly {

class timer : public Component {
 public:
  int timeLeft = 60;  // whole seconds
  Ref<Text> countdown;
  Ref<GameObject> finishmenu;
  Ref<GameObject> kontroller;

  static void describe(TypeBuilder<timer>& t);

  void onFirstFrame() override;
  void onFrame() override;

 private:
  Routine LoseTime();
};

}  // namespace ly
