#pragma once

namespace ly {
// Registers the crane's components: the key bindings record and the crane's own classes.
void registerCraneComponents();
}  // namespace ly
