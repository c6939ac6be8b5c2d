#pragma once

namespace ly {
// Registers every component class of the host and the game with the registry (once).
void registerAllComponents();
}  // namespace ly
