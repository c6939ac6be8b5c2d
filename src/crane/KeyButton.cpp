#include "crane/KeyButton.h"

#include "host/core/World.h"

namespace ly {

void KeyButton::describe(TypeBuilder<KeyButton>& t) { t.field("key", &KeyButton::key); }

void KeyButton::onPointerDown(const PointerEvent&) { world().input().setKey(key, true); }

void KeyButton::onPointerUp(const PointerEvent&) { world().input().setKey(key, false); }

}  // namespace ly
