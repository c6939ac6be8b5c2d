/*
 * Runs a delivery from physics contact to the next cargo. A cargo in the zone sets isCargo, the
 * fork platform backing out sets isForklift, and with both set onFrame runs the countdown. At zero
 * CargoHere does the whole hand-over: the game manager's count, the clock's bonus, the next spawn,
 * the marker's colour and the arrow.
 */
#include "cargo/cargoFinish.h"

#include "cargo/SpawnCargoRandom.h"
#include "cargo/StartTimerDown.h"
#include "cargo/TimerScript.h"
#include "cargo/arrowDirection.h"
#include "cargo/targetChangeColor.h"
#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "shell/GameManager.h"

namespace ly {

void cargoFinish::describe(TypeBuilder<cargoFinish>& t) {
  using C = cargoFinish;
  t.about("The finish marker's delivery zone: cargo resting in it for the countdown is delivered.")
      .field("timeBonus", &C::timeBonus).about("seconds added to the time-mode clock per delivery", "s").range(0, 3600)
      .field("timeDown", &C::timeDown).about("delivery countdown; the scene's value is also its restart value", "s")
          .range(0.02, 60)
      .field("timeDownConst", &C::timeDownConst).about("the countdown's restart value", "s").runtime()
      .field("isCargo", &C::isCargo).about("a cargo has been in the zone since the last delivery").runtime()
      .field("isForklift", &C::isForklift).about("the fork platform has backed out of the zone at least once").runtime()
      .handler("CargoHere", &C::CargoHere).about("deliver now: count, bonus, hide the marker, spawn the next cargo");
}

void cargoFinish::onFirstFrame() { timeDownConst = timeDown; }

void cargoFinish::onTriggerStay(Collider& other) {
  if (!other.gameObject().compareTag("Cargo")) return;
  isCargo = true;
  if (!isForklift) return;
  // The delay is whatever the countdown has left, so the cargo goes at about the moment it is
  // delivered.
  world().destroy(other.gameObject(), timeDown);
  // With the count at 0, the next pick-up shows the marker again.
  StartTimerDown::count = 0;
}

void cargoFinish::onTriggerLeave(Collider& other) {
  if (!other.gameObject().compareTag("ForkPlatform")) return;
  isForklift = true;
  // Backing out restarts the wait in full: with 0.5 s left of 2 s, it is 2 s again.
  timeDown = timeDownConst;
}

void cargoFinish::onFrame() {
  if (isCargo && isForklift) timeDown -= world().time().delta;
  // This test doesn't ask for a cargo, so the scene's countdown must start above zero; its range
  // begins at 0.02.
  if (timeDown <= 0.f) CargoHere();
}

void cargoFinish::CargoHere() {
  isCargo = false;
  timeDown = 0.f;
  // The zone sits under the marker's node, so hiding the parent takes the zone out of play too.
  if (Transform* marker = transform().parent()) marker->gameObject().setActive(false);
  GameManager::Instance->AddCargo();
  if (TimerScript* clock = TimerScript::inPlay(world())) {
    clock->TimerValue += static_cast<float>(timeBonus);
    clock->TimedMode = false;
  }
  SpawnCargoRandom::Instance->spawnCargo();
  targetChangeColor::Instance->ChangeColor();
  arrowDirection::Instance->isFinish = false;
  // Refilled last: left at 0, the zone's next frame would deliver again.
  timeDown = timeDownConst;
}

}  // namespace ly
