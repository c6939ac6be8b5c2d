#include "cameras/KeyToggle.h"

#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

void KeyToggle::describe(TypeBuilder<KeyToggle>& t) {
  t.about("A key that shows and hides an object, and a button handler that does the same.");
  t.field("key", &KeyToggle::key)
          .about("the key that toggles").field("target", &KeyToggle::target)
          .about("the object shown and hidden").handler("Toggle", &KeyToggle::Toggle)
          .about("button: show or hide the target");
}

void KeyToggle::onFrame() {
  if (world().input().pressed(key)) Toggle();
}

void KeyToggle::Toggle() { target->setActive(!target->activeSelf()); }

}  // namespace ly
