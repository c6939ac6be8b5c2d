#pragma once

namespace ly {
// Registers the cargo and mission components.
void registerCargoComponents();
}  // namespace ly
