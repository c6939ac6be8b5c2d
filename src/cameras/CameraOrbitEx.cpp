#include "cameras/CameraOrbitEx.h"

#include "cameras/OrbitView.h"
#include "host/core/World.h"

namespace ly {

void CameraOrbitEx::describe(TypeBuilder<CameraOrbitEx>& t) {
  t.field("target_Car", &CameraOrbitEx::target_Car)
      .field("distance", &CameraOrbitEx::distance)
      .field("x", &CameraOrbitEx::x)
      .field("y", &CameraOrbitEx::y)
      .field("xSpeed", &CameraOrbitEx::xSpeed)
      .field("ySpeed", &CameraOrbitEx::ySpeed)
      .field("yMinLi", &CameraOrbitEx::yMinLi)
      .field("yMaxLi", &CameraOrbitEx::yMaxLi);
}

void CameraOrbitEx::onLateFrame() {
  Input& input = world().input();
  if (target_Car) orbit::turnAndPlace(transform(), *target_Car, input, x, y, xSpeed, ySpeed, yMinLi, yMaxLi, distance);
  orbit::zoom(input, distance);
  orbit::freeze(input, KeyCode::RightShift, xSpeed, ySpeed);
}

}  // namespace ly
