#pragma once
// A free-flying look-around camera: the movement axes fly it, the look (right mouse button, or a
// finger on open screen) turns it. It takes off from the view the player had, and stops short of
// the ground and anything solid instead of flying through it.
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class FreeflightCamera : public Component {
 public:
  static void describe(TypeBuilder<FreeflightCamera>& t);

  void onFirstFrame() override;
  void onActiveChanged(bool active) override;
  void onFrame() override;

  float speedNormal = 10.f;       // metres per second
  float speedFast = 50.f;         // metres per second, Left Shift held
  float mouseSensitivityX = 5.f;  // degrees per axis unit
  float mouseSensitivityY = 5.f;

 private:
  float rotY = 0.f;  // accumulated pitch, degrees; never past straight up or down
  // Moves by a step in the parent's space, stopping short of the first solid thing on the way.
  void fly(Vec3 localStep);
};

}  // namespace ly
