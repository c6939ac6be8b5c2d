#include "cameras/CameraOrbitCar.h"

#include "cameras/OrbitView.h"
#include "crane/KeyController.h"
#include "host/core/World.h"

namespace ly {

void CameraOrbitCar::describe(TypeBuilder<CameraOrbitCar>& t) {
  t.field("keyControllerScript", &CameraOrbitCar::keyControllerScript)
      .field("truckCam", &CameraOrbitCar::truckCam)
      .field("craneCam", &CameraOrbitCar::craneCam)
      .field("distance", &CameraOrbitCar::distance)
      .field("x", &CameraOrbitCar::x)
      .field("y", &CameraOrbitCar::y)
      .field("xSpeed", &CameraOrbitCar::xSpeed)
      .field("ySpeed", &CameraOrbitCar::ySpeed)
      .field("yMinLi", &CameraOrbitCar::yMinLi)
      .field("yMaxLi", &CameraOrbitCar::yMaxLi)
      .field("cameraCraneTruck", &CameraOrbitCar::cameraCraneTruck);
}

void CameraOrbitCar::onFirstFrame() { orbit::applyCursor(world().input(), orbit::Freeze::Ended); }

void CameraOrbitCar::onLateFrame() {
  Input& input = world().input();
  const Ref<Transform>& centre = cameraCraneTruck ? truckCam : craneCam;
  if (centre) orbit::turnAndPlace(transform(), *centre, input, x, y, xSpeed, ySpeed, yMinLi, yMaxLi, distance);
  orbit::zoom(input, distance);
  orbit::applyCursor(input, orbit::freeze(input, keyControllerScript->cameraOnMouse, xSpeed, ySpeed));
}

}  // namespace ly
