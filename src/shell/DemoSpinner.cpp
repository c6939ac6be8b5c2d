/*
 * Turns the node each frame by a base speed plus a share of the Vertical axis, then aims the
 * follower in the late phase. Two independent flags stop the spin: the key flips one, the pointer
 * sets and clears the other.
 */
#include "shell/DemoSpinner.h"

#include "host/core/Log.h"
#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/ui/UiEventFields.h"

namespace ly {

void DemoSpinner::describe(TypeBuilder<DemoSpinner>& t) {
  t.about("A demo turntable: spins at a speed, paused by a key, sped up by the Vertical axis.");
  t.field("degreesPerSecond", &DemoSpinner::degreesPerSecond).about("spin speed", "deg/s")
      .field("axis", &DemoSpinner::axis).about("spin axis, local")
      .field("toggleKey", &DemoSpinner::toggleKey).about("pauses and resumes the spin")
      .field("boostPerAxisUnit", &DemoSpinner::boostPerAxisUnit).about("extra speed at full Vertical", "deg/s")
      .field("follower", &DemoSpinner::follower).about("a node moved along with the spin")
      .handler("reverse", &DemoSpinner::reverse).about("button: spin the other way")
      .handler("setSpeed", &DemoSpinner::setSpeed).about("set the spin speed");
}

void DemoSpinner::onFrame() {
  Input& input = world().input();
  // The key is read before the early return, otherwise a paused spinner could not be resumed.
  if (input.pressed(toggleKey)) {
    paused_ = !paused_;
    Log::info("demo", paused_ ? "spinner paused" : "spinner running");
  }
  if (paused_ || held_) return;
  // With the defaults, full axis gives 45 + 90 = 135 degrees per second, and -1 gives -45, a
  // backward spin.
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
