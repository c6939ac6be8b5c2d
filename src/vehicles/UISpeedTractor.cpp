/*
 * Maps a speed to a needle angle through class-wide state: a needle that starts takes over
 * thisSpeed, and ShowSpeed turns that one.
 */
#include "vehicles/UISpeedTractor.h"

#include "host/core/Registry.h"
#include "host/core/Transform.h"

namespace ly {

float UISpeedTractor::minSpeed = 117.7f;
float UISpeedTractor::maxSpeed = -83.3f;
Ref<UISpeedTractor> UISpeedTractor::thisSpeed;

void UISpeedTractor::ShowSpeed(float speed, float min, float max) {
  // A needle that has gone with its scene counts as none.
  UISpeedTractor* needle = thisSpeed.get();
  if (!needle) return;
  const float t = inverseLerp(min, max, speed);
  // Halfway, t = 0.5 gives 117.7 - 201 * 0.5 = 17.2 degrees; the angle falls as the speed rises.
  const float angle = minSpeed + (maxSpeed - minSpeed) * t;
  needle->transform().setEuler({0.f, 0.f, angle});
}

void UISpeedTractor::onFirstFrame() { thisSpeed = refAs<UISpeedTractor>(); }

void UISpeedTractor::describe(TypeBuilder<UISpeedTractor>& t) {
  t.about("A speed needle: turns with the speed of the vehicle that drives last (thisSpeed).");
}

}  // namespace ly
