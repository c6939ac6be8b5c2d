/*
 * Orbits a single target node with the same helper order as CameraOrbitCar: chase and placement if
 * the target is set, then zoom and freeze either way.
 */
#include "cameras/CameraOrbitEx.h"

#include "cameras/OrbitView.h"
#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

void CameraOrbitEx::describe(TypeBuilder<CameraOrbitEx>& t) {
  t.about("An orbit camera around one vehicle.");
  t.field("target_Car", &CameraOrbitEx::target_Car).about("the node orbited")
      .field("distance", &CameraOrbitEx::distance).about("distance from the orbit centre", "m").range(0, 500)
      .field("x", &CameraOrbitEx::x).about("yaw about the target", "deg")
      .field("y", &CameraOrbitEx::y).about("pitch above the target", "deg").range(-90, 90)
      .field("xSpeed", &CameraOrbitEx::xSpeed).about("yaw per unit of mouse movement", "deg").range(0, 2000)
      .field("ySpeed", &CameraOrbitEx::ySpeed).about("pitch per unit of mouse movement", "deg").range(0, 2000)
      .field("yMinLi", &CameraOrbitEx::yMinLi).about("lowest pitch", "deg").range(-90, 90)
      .field("yMaxLi", &CameraOrbitEx::yMaxLi).about("highest pitch", "deg").range(-90, 90);
}

void CameraOrbitEx::onLateFrame() {
  Input& input = world().input();
  if (target_Car) {
    orbit::chase(*target_Car, input, x, world().time().delta);
    orbit::turnAndPlace(transform(), *target_Car, input, x, y, xSpeed, ySpeed, yMinLi, yMaxLi, distance);
  }
  // Stays outside the test, so the distance can change even while no target is set.
  orbit::zoom(input, distance);
  // The freeze key is fixed here, so this camera needs no key bindings record; speeds changed by
  // it take effect at the next frame's turn.
  orbit::freeze(input, KeyCode::RightShift, xSpeed, ySpeed);
}

}  // namespace ly
