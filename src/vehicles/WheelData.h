#pragma once
// One physics wheel paired with the visible model it moves.
#include "host/core/Transform.h"
#include "host/physics/PhysicsWheel.h"

namespace ly {

struct WheelData {
  Ref<Transform> wheelTransform;
  Ref<PhysicsWheel> col;
  Vec3 wheelStartPos{0.f};  // the model's local position when the record was made
  float rotation = 0.f;     // degrees of spin, kept in [0, 360)
};

// The record for a model and its wheel, taken at the model's current local position.
WheelData SetupWheels(Ref<Transform> wheel, Ref<PhysicsWheel> col);

}  // namespace ly
