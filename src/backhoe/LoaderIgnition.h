#pragma once
// The loader's ignition: where the machine waits parked (free mode), its drive stays off, standing
// on its parking brake with the engine silent, until the player turns the key; a second turn
// stops the engine and sets the brake again.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/input/Keys.h"

namespace ly {

class CarControllerEX;

class LoaderIgnition : public Component {
 public:
  Ref<CarControllerEX> drive;
  KeyCode key = KeyCode::None;  // optional: turns the key as the button does

  static void describe(TypeBuilder<LoaderIgnition>& t);
  void onFrame() override;

  // Button handler: starts a stopped engine, stops a running one.
  void Toggle();
};

}  // namespace ly
