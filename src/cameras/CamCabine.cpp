#include "cameras/CamCabine.h"

#include "cameras/OrbitView.h"
#include "crane/KeyController.h"
#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

void CamCabine::describe(TypeBuilder<CamCabine>& t) {
  t.about("The cabin camera: looks out of the crane operator's cab, turned by the mouse.");
  t.field("keyControllerScript", &CamCabine::keyControllerScript).about("the key bindings record (orbit look key)")
      .field("cabina", &CamCabine::cabina).about("the cab node the camera sits in")
      .field("x", &CamCabine::x).about("yaw about the target", "deg")
      .field("y", &CamCabine::y).about("pitch above the target", "deg").range(-90, 90)
      .field("xSpeed", &CamCabine::xSpeed).about("yaw per unit of mouse movement", "deg").range(0, 2000)
      .field("ySpeed", &CamCabine::ySpeed).about("pitch per unit of mouse movement", "deg").range(0, 2000)
      .field("yMinLi", &CamCabine::yMinLi).about("lowest pitch", "deg").range(-90, 90)
      .field("yMaxLi", &CamCabine::yMaxLi).about("highest pitch", "deg").range(-90, 90)
      .field("distance", &CamCabine::distance).about("distance from the orbit centre", "m").range(0, 500);
}

void CamCabine::onLateFrame() {
  Input& input = world().input();
  if (cabina) orbit::turnAndPlace(transform(), *cabina, input, x, y, xSpeed, ySpeed, yMinLi, yMaxLi, distance);
  KeyCode freezeKey = keyControllerScript->cameraOnMouse;
  orbit::freeze(input, freezeKey, xSpeed, ySpeed);
  orbit::applyCursor(input, input.held(freezeKey));
}

}  // namespace ly
