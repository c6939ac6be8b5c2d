/*
 * Turns the fork platform's contact with a cargo into signals for the clock, the guide arrow and
 * the spawner. All cargoes share one entry count, which the delivery zone and a new yard set back
 * to 0.
 */
#include "cargo/StartTimerDown.h"

#include "cargo/SpawnCargoRandom.h"
#include "cargo/TimerScript.h"
#include "cargo/arrowDirection.h"
#include "host/core/Registry.h"
#include "host/physics/Collider.h"

namespace ly {

int StartTimerDown::count = 0;

void StartTimerDown::describe(TypeBuilder<StartTimerDown>& t) {
  t.about("A cargo's pick-up trigger: the fork platform entering it starts the clock and shows the finish.");
}

void StartTimerDown::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag("ForkPlatform")) return;
  count += 1;
  if (TimerScript* clock = TimerScript::inPlay(world())) clock->TimedMode = true;
  arrowDirection::Instance->isFinish = true;
  // Forks that slip out and in again raise the count to 2 or more, and the marker stays where it
  // is.
  if (count == 1) SpawnCargoRandom::Instance->spawnFinish();
}

void StartTimerDown::onTriggerLeave(Collider& other) {
  // The clock isn't stopped here; a delivery does that.
  if (other.gameObject().compareTag("ForkPlatform")) arrowDirection::Instance->isFinish = false;
}

}  // namespace ly
