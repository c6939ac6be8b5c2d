#pragma once
// The speed dial's needle. The drive controllers turn it through the class-wide ShowSpeed; the
// needle that started last is the one that turns.
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class UISpeedTractor : public Component {
 public:
  static float minSpeed;  // needle angle, degrees about the screen axis, at the lowest speed
  static float maxSpeed;  // needle angle at the highest speed
  static Ref<UISpeedTractor> thisSpeed;

  // Turns the registered needle to speed's place between min and max; nothing without a needle.
  static void ShowSpeed(float speed, float min, float max);

  void onFirstFrame() override;

  static void describe(TypeBuilder<UISpeedTractor>& t);
};

}  // namespace ly
