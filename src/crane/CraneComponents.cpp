/*
 * Enters the crane's component classes in the shared registry under string names, all in one
 * function, so nothing here is registered until registerCraneComponents is called.
 */
#include "crane/CraneComponents.h"

#include "crane/ControlsPage.h"
#include "crane/CraneController.h"
#include "crane/CraneHudContext.h"
#include "crane/CraneReadout.h"
#include "crane/CraneLoads.h"
#include "crane/GuidedLift.h"
#include "crane/HookCrane.h"
#include "crane/InfoPanelCrane.h"
#include "crane/KeyButton.h"
#include "crane/KeyController.h"
#include "crane/KeyHint.h"
#include "crane/KinematicP.h"
#include "crane/LoadMomentIndicator.h"
#include "crane/ONOFFTruckCrane.h"
#include "crane/Props.h"
#include "crane/ToggleLook.h"
#include "host/core/Registry.h"

namespace ly {

// The name string is independent of the C++ class name: renaming a class leaves its registered
// name as it was, and whatever looks the component up by that string depends on it staying the
// same. A new crane component needs its include above and a line here.
void registerCraneComponents() {
  auto& registry = Registry::instance();
  registry.add<KeyController>("KeyController");
  registry.add<KinematicP>("KinematicP");
  registry.add<KeyButton>("KeyButton");
  registry.add<KeyHint>("KeyHint");
  registry.add<InfoPanelCrane>("InfoPanelCrane");
  registry.add<CraneController>("CraneController");
  registry.add<CraneLoads>("CraneLoads");
  registry.add<LoadMomentIndicator>("LoadMomentIndicator");
  registry.add<HookCrane>("HookCrane");
  registry.add<KeyButton>("KeyButton");
  registry.add<Props>("Props");
  registry.add<GuidedLift>("GuidedLift");
  registry.add<ONOFFTruckCrane>("ONOFFTruckCrane");
  registry.add<ToggleLook>("ToggleLook");
  registry.add<CraneHudContext>("CraneHudContext");
  registry.add<CraneReadout>("CraneReadout");
  registry.add<ControlsPage>("ControlsPage");
}

}  // namespace ly
