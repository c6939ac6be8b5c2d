/*
 * Finds the car on its own object once, at creation, and passes it the two virtual axes on each
 * physics step.
 */
#include "vehicles/NewCarUserControl.h"

#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

void NewCarUserControl::onCreate() {
  NewCarController* car = getComponent<NewCarController>();
  m_Car = car ? car->refAs<NewCarController>() : Ref<NewCarController>{};
}

void NewCarUserControl::onPhysicsStep() {
  const Input& input = world().input();
  const float h = input.virtualAxis("Horizontal");
  const float v = input.virtualAxis("Vertical");
  // Move splits the shared vertical axis into throttle and brake by sign.
  m_Car->Move(h, v, v, 0.f);
}

void NewCarUserControl::describe(TypeBuilder<NewCarUserControl>& t) {
  t.about("Drives the car on its object from the Horizontal and Vertical axes every physics step.");
}

}  // namespace ly
