#pragma once
// The cabin camera: an orbit about a point in the crane's cabin, without zoom.
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class KeyController;

class CamCabine : public Component {
 public:
  static void describe(TypeBuilder<CamCabine>& t);

  void onLateFrame() override;

  Ref<KeyController> keyControllerScript;
  Ref<Transform> cabina;

 private:
  float x = 0.f;  // yaw, degrees
  float y = 0.f;  // pitch, degrees
  float xSpeed = 250.f;
  float ySpeed = 120.f;
  float yMinLi = -30.f;
  float yMaxLi = 85.f;

 public:
  float distance = 6.f;  // metres from the orbit centre
};

}  // namespace ly
