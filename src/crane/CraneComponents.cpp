#include "crane/CraneComponents.h"

#include "crane/KeyController.h"
#include "crane/KinematicP.h"
#include "host/core/Registry.h"

namespace ly {

void registerCraneComponents() {
  auto& registry = Registry::instance();
  registry.add<KeyController>("KeyController");
  registry.add<KinematicP>("KinematicP");
}

}  // namespace ly
