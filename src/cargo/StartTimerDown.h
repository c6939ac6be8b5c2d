#pragma once
// A pick-up trigger of the forklift yard (on each cargo): the fork platform entering it starts the
// time-mode clock and turns the guide arrow to the finish; the first pick-up after a delivery
// shows the finish marker. Leaving it turns the arrow back to the cargo.
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class StartTimerDown : public Component {
 public:
  // Fork platform entries into any pick-up trigger since the last delivery.
  static int count;

  static void describe(TypeBuilder<StartTimerDown>& t);

  void onTriggerEnter(Collider& other) override;
  void onTriggerLeave(Collider& other) override;
};

}  // namespace ly
