#pragma once
// A collider: a round cylinder along one local axis.
#include "host/physics/Collider.h"

namespace ly {

class CylinderCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.f;
  int direction = 1;  // 0 X, 1 Y, 2 Z
  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Cylinder;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
  }
  static void describe(TypeBuilder<CylinderCollider>& t) {
    describeCommon(t);
    t.field("radius", &CylinderCollider::radius).field("height", &CylinderCollider::height)
        .field("direction", &CylinderCollider::direction);
  }
};

}  // namespace ly
