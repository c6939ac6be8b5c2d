#pragma once
// A collider: a capsule: `height` end to end including the two half-balls.
#include "host/physics/Collider.h"

namespace ly {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.f;
  int direction = 1;  // 0 X, 1 Y, 2 Z
  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
  }
  static void describe(TypeBuilder<CapsuleCollider>& t) {
    describeCommon(t);
    t.field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
  }
};

}  // namespace ly
