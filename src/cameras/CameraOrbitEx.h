#pragma once
// The orbit camera around the backhoe loader; Right Shift freezes the look.
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class CameraOrbitEx : public Component {
 public:
  static void describe(TypeBuilder<CameraOrbitEx>& t);

  void onLateFrame() override;

  Ref<Transform> target_Car;
  float distance = 6.f;  // metres from the orbit centre

 private:
  float x = 0.f;  // yaw, degrees
  float y = 0.f;  // pitch, degrees
  float xSpeed = 250.f;
  float ySpeed = 120.f;
  float yMinLi = -30.f;
  float yMaxLi = 85.f;
};

}  // namespace ly
