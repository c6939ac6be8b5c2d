#pragma once
// A collider: a box of `size` about its centre.
#include "host/core/Describe.h"
#include "host/physics/Collider.h"

namespace ly {

class BoxCollider : public Collider {
 public:
  PhysicsSetting<Vec3> size = Vec3(1.f);  // metres, before scale
  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.halfExtents = size.value() * 0.5f;
    return s;
  }
  static void describe(TypeBuilder<BoxCollider>& t);
};

}  // namespace ly
