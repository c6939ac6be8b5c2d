/*
 * Orbits one of two target nodes, chosen anew each late frame by a flag, so a switch takes effect
 * at once. The yaw, pitch and distance are kept in the component and passed through the orbit
 * helpers in a fixed order: chase, turn and place, zoom, freeze, cursor. The first two run only
 * when the chosen target is set; the others run regardless, and the freeze key needs
 * keyControllerScript assigned.
 */
#include "cameras/CameraOrbitCar.h"

#include "cameras/OrbitView.h"
#include "crane/KeyController.h"
#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

void CameraOrbitCar::describe(TypeBuilder<CameraOrbitCar>& t) {
  t.about("The orbit camera of the crane scenes: follows the truck or the crane truck, turned by the mouse.");
  t.field("keyControllerScript", &CameraOrbitCar::keyControllerScript).about("the key bindings record (orbit look key)")
      .field("truckCam", &CameraOrbitCar::truckCam).about("the truck's camera target")
      .field("craneCam", &CameraOrbitCar::craneCam).about("the crane truck's camera target")
      .field("distance", &CameraOrbitCar::distance).about("distance from the orbit centre", "m").range(0, 500)
      .field("x", &CameraOrbitCar::x).about("yaw about the target", "deg")
      .field("y", &CameraOrbitCar::y).about("pitch above the target", "deg").range(-90, 90)
      .field("xSpeed", &CameraOrbitCar::xSpeed).about("yaw per unit of mouse movement", "deg").range(0, 2000)
      .field("ySpeed", &CameraOrbitCar::ySpeed).about("pitch per unit of mouse movement", "deg").range(0, 2000)
      .field("yMinLi", &CameraOrbitCar::yMinLi).about("lowest pitch", "deg").range(-90, 90)
      .field("yMaxLi", &CameraOrbitCar::yMaxLi).about("highest pitch", "deg").range(-90, 90)
      .field("cameraCraneTruck", &CameraOrbitCar::cameraCraneTruck).about("follow the crane truck (else the truck)");
}

void CameraOrbitCar::onLateFrame() {
  Input& input = world().input();
  const Ref<Transform>& centre = cameraCraneTruck ? truckCam : craneCam;
  if (centre) {
    // Comes before the placement so that the yaw it eases behind a driving vehicle is the one the
    // camera is placed with.
    orbit::chase(*centre, input, x, world().time().delta);
    orbit::turnAndPlace(transform(), *centre, input, x, y, xSpeed, ySpeed, yMinLi, yMaxLi, distance);
  }
  // A new distance is used from the next frame, as this frame's placement is already done.
  orbit::zoom(input, distance);
  KeyCode freezeKey = keyControllerScript->cameraOnMouse;
  orbit::freeze(input, freezeKey, xSpeed, ySpeed);
  orbit::applyCursor(input, input.held(freezeKey));
}

}  // namespace ly
