#include "cameras/CamCabine.h"

#include "cameras/OrbitView.h"
#include "crane/KeyController.h"
#include "host/core/World.h"

namespace ly {

void CamCabine::describe(TypeBuilder<CamCabine>& t) {
  t.field("keyControllerScript", &CamCabine::keyControllerScript)
      .field("cabina", &CamCabine::cabina)
      .field("x", &CamCabine::x)
      .field("y", &CamCabine::y)
      .field("xSpeed", &CamCabine::xSpeed)
      .field("ySpeed", &CamCabine::ySpeed)
      .field("yMinLi", &CamCabine::yMinLi)
      .field("yMaxLi", &CamCabine::yMaxLi)
      .field("distance", &CamCabine::distance);
}

void CamCabine::onLateFrame() {
  Input& input = world().input();
  if (cabina) orbit::turnAndPlace(transform(), *cabina, input, x, y, xSpeed, ySpeed, yMinLi, yMaxLi, distance);
  orbit::applyCursor(input, orbit::freeze(input, keyControllerScript->cameraOnMouse, xSpeed, ySpeed));
}

}  // namespace ly
