#pragma once
// A free-flying look-around camera: the movement axes fly it, the right mouse button looks.
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class FreeflightCamera : public Component {
 public:
  static void describe(TypeBuilder<FreeflightCamera>& t);

  void onFirstFrame() override;
  void onFrame() override;

  float speedNormal = 10.f;       // metres per second
  float speedFast = 50.f;         // metres per second, Left Shift held
  float mouseSensitivityX = 5.f;  // degrees per axis unit
  float mouseSensitivityY = 5.f;

 private:
  float rotY = 0.f;  // accumulated pitch, degrees; never past straight up or down
};

}  // namespace ly
