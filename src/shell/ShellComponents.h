#pragma once

namespace ly {
// Registers the game shell's components.
void registerShellComponents();
}  // namespace ly
