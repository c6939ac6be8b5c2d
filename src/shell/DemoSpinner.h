#pragma once
// The demo scene's turntable: spins its node about an axis. The toggle key pauses it, the
// "Vertical" axis speeds it up or slows it down, holding a pointer on it stops it, and the
// bound handlers reverse it or set its speed.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/input/Keys.h"

namespace ly {

class DemoSpinner : public Component {
 public:
  float degreesPerSecond = 45.f;
  Vec3 axis{0.f, 1.f, 0.f};
  KeyCode toggleKey = KeyCode::Space;
  float boostPerAxisUnit = 90.f;  // extra degrees per second at full "Vertical"
  // Turned to face the spinner every late phase, when set.
  Ref<Transform> follower;

  static void describe(TypeBuilder<DemoSpinner>& t);

  void onFrame() override;
  void onLateFrame() override;
  void onPointerDown(const PointerEvent&) override { held_ = true; }
  void onPointerUp(const PointerEvent&) override { held_ = false; }

  void reverse();
  void setSpeed(float degrees);

 private:
  bool paused_ = false;
  bool held_ = false;
};

}  // namespace ly
