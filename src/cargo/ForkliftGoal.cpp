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
      .field("reached", &C::reached).about("the deliveries are made").runtime();
}

void ForkliftGoal::onFrame() {
  const int made = GameManager::Instance->collectedCargo();
  if (Text* tally = label.get()) tally->text = "Delivered " + std::to_string(made) + " / " + std::to_string(deliveries);
  if (reached || made < deliveries) return;
  reached = true;
  finish->setActive(true);
}

}  // namespace ly
