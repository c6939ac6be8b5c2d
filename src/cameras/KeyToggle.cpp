#include "cameras/KeyToggle.h"

#include "host/core/World.h"

namespace ly {

void KeyToggle::describe(TypeBuilder<KeyToggle>& t) {
  t.field("key", &KeyToggle::key).field("target", &KeyToggle::target).handler("Toggle", &KeyToggle::Toggle);
}

void KeyToggle::onFrame() {
  if (world().input().pressed(key)) Toggle();
}

void KeyToggle::Toggle() { target->setActive(!target->activeSelf()); }

}  // namespace ly
