#pragma once
// The parking brake of a wheeled machine. A vehicle that nobody drives (its engine off, its drive
// controller disabled, or the crane truck held for crane work) stands on it: every wheel locked,
// no motor torque. Off, the brakes are left to the drive steps.
#include "host/core/Ref.h"
#include "host/physics/PhysicsWheel.h"

namespace ly {

class ParkingBrake {
 public:
  // Setting the brake to what it already is changes nothing, so the drive steps keep their torques.
  void set(bool on, const List<Ref<PhysicsWheel>>& front, const List<Ref<PhysicsWheel>>& back);
  bool on() const { return on_; }

 private:
  bool on_ = false;
};

}  // namespace ly
