#include "vehicles/ParkingBrake.h"

#include <limits>

namespace ly {

namespace {
// The largest float locks a physics wheel outright.
constexpr float kLocked = std::numeric_limits<float>::max();
}  // namespace

void ParkingBrake::set(bool on, const List<Ref<PhysicsWheel>>& front, const List<Ref<PhysicsWheel>>& back) {
  if (on == on_) return;
  on_ = on;
  for (const List<Ref<PhysicsWheel>>* axle : {&front, &back})
    for (const Ref<PhysicsWheel>& wheel : *axle) {
      if (!wheel) continue;
      wheel->brakeTorque = on ? kLocked : 0.f;
      if (on) wheel->motorTorque = 0.f;
    }
}

}  // namespace ly
