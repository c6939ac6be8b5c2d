#pragma once
// The orbit camera around the truck or the crane truck; the power component picks which. While
// the vehicle drives it eases round behind it.
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class KeyController;

class CameraOrbitCar : public Component {
 public:
  static void describe(TypeBuilder<CameraOrbitCar>& t);

  void onLateFrame() override;

  Ref<KeyController> keyControllerScript;
  Ref<Transform> truckCam;
  Ref<Transform> craneCam;
  float distance = 6.f;  // metres from the orbit centre

 private:
  float x = 0.f;  // yaw, degrees
  float y = 0.f;  // pitch, degrees
  float xSpeed = 250.f;
  float ySpeed = 120.f;
  float yMinLi = -30.f;
  float yMaxLi = 85.f;

 public:
  // True orbits the truck, false the crane truck.
  bool cameraCraneTruck = false;
};

}  // namespace ly
