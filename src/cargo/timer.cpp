/*
 * Counts whole seconds down in a routine, while onFrame shows the value and, at zero, swaps the
 * controls for the finish menu. The two meet only in timeLeft, so stopping the routine freezes the
 * clock.
 */
#include "cargo/timer.h"

#include <string>

#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

void timer::describe(TypeBuilder<timer>& t) {
  using C = timer;
  t.about("A whole-second countdown that shows a finish menu when it runs out.")
      .field("timeLeft", &C::timeLeft).about("whole seconds left", "s").range(0, 86400)
      .field("countdown", &C::countdown).about("label showing the seconds left")
      .field("finishmenu", &C::finishmenu).about("shown when the time is up")
      .field("kontroller", &C::kontroller).about("the on-screen controls, hidden when the time is up");
}

void timer::onFirstFrame() {
  // ForkliftGoal stops the routine by this name, so the two strings must match.
  startRoutine("LoseTime", LoseTime());
  world().setTimeScale(1.f);
}

Routine timer::LoseTime() {
  while (true) {
    // Waiting before subtracting gives the starting value its full second: 60 shows for a second
    // before 59.
    co_await WaitSeconds{1.f};
    if (timeLeft > 0) timeLeft -= 1;
  }
}

void timer::onFrame() {
  // Repeated every frame from then on, so a menu hidden by other code is shown again while
  // timeLeft is 0.
  if (timeLeft <= 0) {
    finishmenu->setActive(true);
    kontroller->setActive(false);
  }
  countdown->text = std::to_string(timeLeft);
}

}  // namespace ly
