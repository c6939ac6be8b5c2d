/*
 * Press and Release only flip a flag, and onFrame turns it into a Move call on each frame it is
 * set. The car is looked up through NewCarController::Instance at each use, so having no car is
 * allowed.
 */
#include "vehicles/AccelBtn.h"

#include <cstdio>

#include "host/core/Log.h"
#include "host/core/Registry.h"
#include "vehicles/NewCarController.h"

namespace ly {

void AccelBtn::Press() {
  accel = true;
  if (NewCarController* car = NewCarController::Instance.get()) {
    char throttle[32];
    // Logs the throttle as it stands before this press has any effect, since Move is called from
    // onFrame.
    std::snprintf(throttle, sizeof throttle, "%g", static_cast<double>(car->AccelInput()));
    Log::info("vehicles", throttle);
  }
  Log::info("vehicles", "GasDown");
}

void AccelBtn::Release() {
  accel = false;
  Log::info("vehicles", "GasUp");
}

void AccelBtn::onFrame() {
  NewCarController* car = NewCarController::Instance.get();
  // The flag outlives a missing car: one created while the pedal is held is driven from the next
  // frame on.
  if (accel && car) car->Move(0.f, 1.f, 0.f, 0.f);
}

void AccelBtn::describe(TypeBuilder<AccelBtn>& t) {
  t.about("The on-screen accelerator: full throttle on the last car created while held.");
  t.handler("Press", &AccelBtn::Press).about("press: hold the throttle").handler("Release", &AccelBtn::Release).about("release: let go");
}

}  // namespace ly
