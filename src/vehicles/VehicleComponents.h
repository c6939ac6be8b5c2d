#pragma once

namespace ly {
// Registers the vehicles' components: the drive controllers, the speed needle, the generic car
// with its inputs and pedals, and the steering wheel.
void registerVehicleComponents();
}  // namespace ly
