#include "vehicles/VehicleComponents.h"

#include "host/core/Registry.h"
#include "vehicles/CarControllerCrane.h"
#include "vehicles/CarControllerEX.h"
#include "vehicles/CarControllerTruck.h"
#include "vehicles/UISpeedTractor.h"

namespace ly {

void registerVehicleComponents() {
  auto& registry = Registry::instance();
  registry.add<CarControllerTruck>("CarControllerTruck");
  registry.add<CarControllerCrane>("CarControllerCrane");
  registry.add<CarControllerEX>("CarControllerEX");
  registry.add<UISpeedTractor>("UISpeedTractor");
}

}  // namespace ly
