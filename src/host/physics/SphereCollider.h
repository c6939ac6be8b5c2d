#pragma once
// A collider: a ball.
#include "host/physics/Collider.h"

namespace ly {

class SphereCollider : public Collider {
 public:
  PhysicsSetting<float> radius = 0.5f;
  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius;
    return s;
  }
  static void describe(TypeBuilder<SphereCollider>& t) {
    t.about("A sphere collider.");
    describeCommon(t);
    t.field("radius", &SphereCollider::radius).about("radius", "m").range(0, 10000);
  }
};

}  // namespace ly
