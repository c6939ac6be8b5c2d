/*
 * Adds the camera component types to the shared Registry, each under a name equal to its class
 * name.
 */
#include "cameras/CameraComponents.h"

#include "cameras/CamCabine.h"
#include "cameras/CameraOrbitCar.h"
#include "cameras/CameraOrbitEx.h"
#include "cameras/FreeflightCamera.h"
#include "cameras/HookCamera.h"
#include "cameras/KeyToggle.h"
#include "cameras/Rotate90Degrees.h"
#include "host/core/Registry.h"

namespace ly {

void registerCameraComponents() {
  Registry& r = Registry::instance();
  // The names are separate string literals, so renaming a class does not change the name it is
  // registered under.
  r.add<CameraOrbitCar>("CameraOrbitCar");
  r.add<CameraOrbitEx>("CameraOrbitEx");
  r.add<CamCabine>("CamCabine");
  r.add<FreeflightCamera>("FreeflightCamera");
  r.add<HookCamera>("HookCamera");
  r.add<Rotate90Degrees>("Rotate90Degrees");
  r.add<KeyToggle>("KeyToggle");
}

}  // namespace ly
