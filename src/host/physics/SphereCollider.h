/*
 * Reports a sphere shape built afresh from the radius setting at each call, so it carries the
 * value of that moment.
 */
#pragma once
// A collider: a ball.
#include "host/core/Describe.h"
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
  static void describe(TypeBuilder<SphereCollider>& t);
};

}  // namespace ly
