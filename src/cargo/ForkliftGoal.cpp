/*
 * Decides the level once from two values polled each frame: the game manager's delivery count and
 * the countdown's seconds. Whichever outcome is seen first sets its flag, and either flag shuts
 * out the other. Success shows the finish object and halts the countdown; a spent countdown ends
 * in game over.
 */
#include "cargo/ForkliftGoal.h"

#include <string>

#include "host/core/Registry.h"
#include "shell/GameManager.h"

namespace ly {

void ForkliftGoal::describe(TypeBuilder<ForkliftGoal>& t) {
  using C = ForkliftGoal;
  t.about("The forklift yard's goal: a number of deliveries, then the level end.")
      .field("deliveries", &C::deliveries).about("deliveries that finish the level").range(1, 1000)
      .field("finish", &C::finish).about("shown when the deliveries are made (the level end's token)")
      .field("label", &C::label).about("the HUD's tally of deliveries")
      .field("countdown", &C::countdown).about("the level's countdown, whose end is game over (optional)")
      .field("reached", &C::reached).about("the deliveries are made").runtime()
      .field("timeUp", &C::timeUp).about("the countdown ran out first").runtime();
}

void ForkliftGoal::onFrame() {
  const int made = GameManager::Instance->collectedCargo();
  if (Text* tally = label.get()) tally->text = "Delivered " + std::to_string(made) + " / " + std::to_string(deliveries);
  // The tally above goes on updating after the level is decided.
  if (reached || timeUp) return;
  timer* clock = countdown.get();
  // Deliveries are tested before the clock, so a last delivery seen in the same frame as zero
  // seconds still wins.
  if (made >= deliveries) {
    reached = true;
    finish->setActive(true);
    // The countdown stops where it stood, so its finish menu never covers the level's success.
    if (clock) clock->stopRoutine("LoseTime");
  } else if (clock && clock->timeLeft <= 0) {
    timeUp = true;
    GameManager::Instance->GameOver();
  }
}

}  // namespace ly
