/*
 * Gathers the registration functions of the host folders and gameplay subsystems behind one call.
 * Code that looks up component types by name, such as describe, calls it first; repeated calls
 * cost nothing.
 */
#include "app/Components.h"

#include "backhoe/BackhoeComponents.h"
#include "cameras/CameraComponents.h"
#include "cargo/CargoComponents.h"
#include "crane/CraneComponents.h"
#include "host/ads/AdComponents.h"
#include "host/audio/AudioComponents.h"
#include "host/core/Registry.h"
#include "host/physics/PhysicsComponents.h"
#include "host/render/RenderComponents.h"
#include "host/ui/UiComponents.h"
#include "shell/ShellComponents.h"
#include "vehicles/VehicleComponents.h"

namespace ly {

void registerAllComponents() {
  static bool done = false;
  if (done) return;
  // Set before the work, so a call made from within a registration function would return instead
  // of recursing.
  done = true;
  // One line per host folder and gameplay subsystem, each calling its own registration function.
  registerCraneComponents();
  registerPhysicsComponents();
  registerRenderComponents();
  registerCameraComponents();
  registerCargoComponents();
  registerShellComponents();
  registerUiComponents();
  registerAudioComponents();
  registerVehicleComponents();
  registerAdComponents();
  registerBackhoeComponents();
}

}  // namespace ly
