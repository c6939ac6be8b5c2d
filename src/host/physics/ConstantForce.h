#pragma once
// Pushes the body on this object every physics step.
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class ConstantForce : public Component {
 public:
  Vec3 force{0.f};           // N, world axes
  Vec3 relativeForce{0.f};   // N, the body's own axes
  Vec3 torque{0.f};          // N·m, world axes
  Vec3 relativeTorque{0.f};  // N·m, the body's own axes

  static void describe(TypeBuilder<ConstantForce>& t);

  void onPhysicsStep() override;
};

}  // namespace ly
