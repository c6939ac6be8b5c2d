#pragma once
// A joint that locks, limits or frees each of its three linear and three angular axes, which are
// this object's local axes turned by `axis` (X) and `secondaryAxis` (Y). Its zero is the pose at
// the moment it is made. One limited linear axis with the other two locked is a rope of length
// `linearLimit.distance` from the connected anchor: it pulls, never pushes. A rope can hold the
// body's joint Y axis upright (the body and what is fixed to it hang level and swing as one
// pendulum of the rope's length) and damp the swing relative to the rope's top.
#include "host/core/Describe.h"
#include "host/physics/Joint.h"

namespace ly {

enum class AxisMotion { Locked, Limited, Free };

struct LinearLimit {
  float distance = 0.f;         // m from the zero along each limited axis
  float bounciness = 0.f;       // 0 to 1
  float contactDistance = 0.f;  // m before the limit where it starts to act
  bool operator==(const LinearLimit&) const = default;
};

class AxisJoint : public Joint {
 public:
  Vec3 axis{1.f, 0.f, 0.f};
  Vec3 secondaryAxis{0.f, 1.f, 0.f};
  AxisMotion xMotion = AxisMotion::Free;
  AxisMotion yMotion = AxisMotion::Free;
  AxisMotion zMotion = AxisMotion::Free;
  AxisMotion angularXMotion = AxisMotion::Free;
  AxisMotion angularYMotion = AxisMotion::Free;
  AxisMotion angularZMotion = AxisMotion::Free;
  LinearLimit linearLimit;
  float angularLimit = 45.f;  // degrees either side of the zero, on each limited angular axis
  bool hangUpright = false;    // a rope only: the body's joint Y axis is held to the world's up
  float swingDamping = 0.f;    // a rope only, 1/s: share of the swing's speed lost each second

  static void describe(TypeBuilder<AxisJoint>& t);

  // Takes effect in the next physics step; writing the field directly does too.
  void setLinearLimit(const LinearLimit& limit) { linearLimit = limit; }
};

}  // namespace ly
