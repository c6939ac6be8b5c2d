/*
 * Passes a pointer's press and release on to the world's input as a key going down and up, with
 * holding_ noting that a release is still owed.
 */
#include "crane/KeyButton.h"

#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/ui/UiEventFields.h"

namespace ly {

void KeyButton::describe(TypeBuilder<KeyButton>& t) {
  t.about("An on-screen button that holds a key down while a pointer holds it.");
  t.field("key", &KeyButton::key).about("the key held down while pressed");
}

void KeyButton::onPointerDown(const PointerEvent&) {
  world().input().setKey(key, true);
  holding_ = true;
}

void KeyButton::onPointerUp(const PointerEvent&) {
  world().input().setKey(key, false);
  holding_ = false;
}

void KeyButton::onActiveChanged(bool active) {
  // Without the holding_ test, hiding an unpressed button would release a key held on the
  // keyboard.
  if (active || !holding_) return;
  world().input().setKey(key, false);
  holding_ = false;
}

}  // namespace ly
