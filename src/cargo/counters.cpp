/*
 * Logs a line each time the accumulated frame time passes waitTime.
 */
#include "cargo/counters.h"

#include "host/core/Log.h"
#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

void counters::describe(TypeBuilder<counters>& t) {
  using C = counters;
  t.about("A repeating interval that only writes a log line.")
      .field("waitTime", &C::waitTime).about("interval between lines", "s").range(0, 3600)
      .field("timer", &C::timer).about("time since the last line", "s").runtime();
}

void counters::onFrame() {
  timer += world().time().delta;
  if (timer > waitTime) {
    Log::info("cargo", "Timer is done");
    // Starting over from 0 drops the overshoot: with waitTime 1 and 0.3 s frames, the line comes
    // every 1.2 s.
    timer = 0.f;
  }
}

}  // namespace ly
