/*
 * Holds the time-mode clock, which other classes feed through inPlay: a pick-up sets TimedMode,
 * and a delivery adds its bonus and clears it. Each frame writes the label first and then ticks,
 * so the label shows the time as it stood before that frame's tick.
 */
#include "cargo/TimerScript.h"

#include <cstdio>

#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/store/SaveStore.h"
#include "shell/GameManager.h"

namespace ly {

Ref<TimerScript> TimerScript::Instance;

void TimerScript::describe(TypeBuilder<TimerScript>& t) {
  using C = TimerScript;
  t.about("The time-mode clock: runs down while cargo is carried; game over at zero.")
      .field("TimerValue", &C::TimerValue).about("time left; the scene's value is the start", "s").range(0, 86400)
      .field("txtTimer", &C::txtTimer).about("label showing the time left")
      .field("TimedMode", &C::TimedMode).about("the clock runs (a cargo is being carried)")
      .field("_gamemanager", &C::_gamemanager).about("the game manager whose game over ends the game");
}

bool TimerScript::timeMode(World& world) { return preferences(world).get(pref::GameMode) == "TimeMode"; }

// Instance is set in every mode, so the mode test is what keeps callers off the hidden clock.
TimerScript* TimerScript::inPlay(World& world) { return timeMode(world) ? Instance.get() : nullptr; }

std::string TimerScript::format(float seconds) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.2f", static_cast<double>(seconds));
  std::string text = digits;
  const size_t start = text[0] == '-' ? 1 : 0;
  const size_t point = text.find('.');
  if (point == std::string::npos) return text;  // "inf", "nan": nothing to group
  // Works leftwards from the point, so an insert doesn't shift the places still to come:
  // "1234567.50" becomes "1234,567.50", then "1,234,567.50". Counting from start keeps "-123.00"
  // from gaining a comma after its sign.
  for (size_t at = point; at > start + 3; at -= 3) text.insert(at - 3, ",");
  return text;
}

void TimerScript::onCreate() {
  Instance = refAs<TimerScript>();
  if (!timeMode(world())) gameObject().setActive(false);
}

void TimerScript::onFrame() {
  txtTimer->text = format(TimerValue);
  if (TimedMode) Timer();
}

void TimerScript::Timer() {
  TimerValue -= world().time().delta;
  if (TimerValue <= 0.f) {
    // A tick that overshoots leaves 0.00 for the label, not a negative time.
    TimerValue = 0.f;
    _gamemanager->GameOver();
  }
}

}  // namespace ly
