#include "crane/KeyButton.h"

#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

void KeyButton::describe(TypeBuilder<KeyButton>& t) {
  t.about("An on-screen button that holds a key down while a pointer holds it.");
  t.field("key", &KeyButton::key).about("the key held down while pressed");
}

void KeyButton::onPointerDown(const PointerEvent&) { world().input().setKey(key, true); }

void KeyButton::onPointerUp(const PointerEvent&) { world().input().setKey(key, false); }

}  // namespace ly
