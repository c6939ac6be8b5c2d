/*
 * Adds the vehicle component types to the single shared registry, pairing each class with a text
 * name equal to its class name.
 */
#include "vehicles/VehicleComponents.h"

#include "host/core/Registry.h"
#include "vehicles/AccelBtn.h"
#include "vehicles/Brake_btn.h"
#include "vehicles/CarControllerCrane.h"
#include "vehicles/CarControllerEX.h"
#include "vehicles/CarControllerTruck.h"
#include "vehicles/NewCarController.h"
#include "vehicles/NewCarUserControl.h"
#include "vehicles/SteeringWheel.h"
#include "vehicles/Trailer.h"
#include "vehicles/Trailer2.h"
#include "vehicles/UISpeedTractor.h"

namespace ly {

// The text is separate from the type, so renaming a class does not change the name it is
// registered under. ParkingBrake and WheelData have no entry, since they do not derive from
// Component.
void registerVehicleComponents() {
  auto& registry = Registry::instance();
  registry.add<CarControllerTruck>("CarControllerTruck");
  registry.add<CarControllerCrane>("CarControllerCrane");
  registry.add<CarControllerEX>("CarControllerEX");
  registry.add<UISpeedTractor>("UISpeedTractor");
  registry.add<SteeringWheel>("SteeringWheel");
  registry.add<NewCarController>("NewCarController");
  registry.add<NewCarUserControl>("NewCarUserControl");
  registry.add<AccelBtn>("AccelBtn");
  registry.add<Brake_btn>("Brake_btn");
  registry.add<Trailer>("Trailer");
  registry.add<Trailer2>("Trailer2");
}

}  // namespace ly
