#include "vehicles/AccelBtn.h"

#include <cstdio>

#include "host/core/Log.h"
#include "vehicles/NewCarController.h"

namespace ly {

void AccelBtn::Press() {
  accel = true;
  if (NewCarController* car = NewCarController::Instance.get()) {
    char throttle[32];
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
  if (accel && car) car->Move(0.f, 1.f, 0.f, 0.f);
}

void AccelBtn::describe(TypeBuilder<AccelBtn>& t) {
  t.handler("Press", &AccelBtn::Press).handler("Release", &AccelBtn::Release);
}

}  // namespace ly
