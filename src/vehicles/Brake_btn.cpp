/*
 * Holds a flag between press and release and, while it is set, sends the brake to the current car
 * every frame; without a car the frame does nothing.
 */
#include "vehicles/Brake_btn.h"

#include "host/core/Log.h"
#include "host/core/Registry.h"
#include "vehicles/NewCarController.h"

namespace ly {

void Brake_btn::Press() {
  brake = true;
  Log::info("vehicles", "brake");
}

void Brake_btn::Release() { brake = false; }

void Brake_btn::onFrame() {
  NewCarController* car = NewCarController::Instance.get();
  // The brake travels as -1 in the third argument, while the throttle in the second stays 0.
  if (brake && car) car->Move(0.f, 0.f, -1.f, 0.f);
}

void Brake_btn::describe(TypeBuilder<Brake_btn>& t) {
  t.about("The on-screen brake: full brake, or reverse at a crawl, on the last car created while held.");
  t.handler("Press", &Brake_btn::Press).about("press: hold the brake").handler("Release", &Brake_btn::Release).about("release: let go");
}

}  // namespace ly
