/*
 * Polls two keys each frame: one flips the target's active state through Toggle, which a button
 * can also call as a handler, and the other can only hide it. The target must be assigned before
 * either is used.
 */
#include "cameras/KeyToggle.h"

#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

void KeyToggle::describe(TypeBuilder<KeyToggle>& t) {
  t.about("A key that shows and hides an object, and a button handler that does the same.");
  t.field("key", &KeyToggle::key)
      .about("the key that toggles")
      .field("closeKey", &KeyToggle::closeKey)
      .about("a key that only hides the target, as Esc closes a list")
      .field("target", &KeyToggle::target)
      .about("the object shown and hidden")
      .handler("Toggle", &KeyToggle::Toggle)
      .about("button: show or hide the target");
}

void KeyToggle::onFrame() {
  const Input& input = world().input();
  // The toggle key is tested first and excludes the other. With both pressed in one frame, or one
  // key bound to both, a target just shown is not hidden again at once.
  if (input.pressed(key))
    Toggle();
  else if (input.pressed(closeKey) && target->activeSelf())
    target->setActive(false);
}

void KeyToggle::Toggle() { target->setActive(!target->activeSelf()); }

}  // namespace ly
