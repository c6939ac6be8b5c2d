#pragma once

namespace ly {
// Registers the vehicles' components: the drive controllers and the speed needle.
void registerVehicleComponents();
}  // namespace ly
