#include "shell/DemoSpinner.h"

#include "host/core/Log.h"
#include "host/core/World.h"

namespace ly {

void DemoSpinner::describe(TypeBuilder<DemoSpinner>& t) {
  t.field("degreesPerSecond", &DemoSpinner::degreesPerSecond)
      .field("axis", &DemoSpinner::axis)
      .field("toggleKey", &DemoSpinner::toggleKey)
      .field("boostPerAxisUnit", &DemoSpinner::boostPerAxisUnit)
      .field("follower", &DemoSpinner::follower)
      .handler("reverse", &DemoSpinner::reverse)
      .handler("setSpeed", &DemoSpinner::setSpeed);
}

void DemoSpinner::onFrame() {
  Input& input = world().input();
  if (input.pressed(toggleKey)) {
    paused_ = !paused_;
    Log::info("demo", paused_ ? "spinner paused" : "spinner running");
  }
  if (paused_ || held_) return;
  float speed = degreesPerSecond + boostPerAxisUnit * input.axis("Vertical");
  transform().rotate(axis, speed * world().time().delta);
}

void DemoSpinner::onLateFrame() {
  if (follower) follower->lookAt(transform().position());
}

void DemoSpinner::reverse() {
  degreesPerSecond = -degreesPerSecond;
  Log::info("demo", "spinner reversed");
}

void DemoSpinner::setSpeed(float degrees) { degreesPerSecond = degrees; }

}  // namespace ly
