#include "crane/CraneComponents.h"

#include "crane/KeyController.h"
#include "host/core/Registry.h"

namespace ly {

void registerCraneComponents() {
  auto& registry = Registry::instance();
  registry.add<KeyController>("KeyController");
}

}  // namespace ly
