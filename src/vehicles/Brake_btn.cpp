#include "vehicles/Brake_btn.h"

#include "host/core/Log.h"
#include "vehicles/NewCarController.h"

namespace ly {

void Brake_btn::Press() {
  brake = true;
  Log::info("vehicles", "brake");
}

void Brake_btn::Release() { brake = false; }

void Brake_btn::onFrame() {
  NewCarController* car = NewCarController::Instance.get();
  if (brake && car) car->Move(0.f, 0.f, -1.f, 0.f);
}

void Brake_btn::describe(TypeBuilder<Brake_btn>& t) {
  t.handler("Press", &Brake_btn::Press).handler("Release", &Brake_btn::Release);
}

}  // namespace ly
