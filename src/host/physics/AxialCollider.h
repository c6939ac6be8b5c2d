#pragma once
// A collider with a radius and a length along one local axis: the base of capsules and cylinders.
#include "host/core/Describe.h"
#include "host/physics/Collider.h"

namespace ly {

template <class Self, ColliderShape::Kind kKind>
class AxialCollider : public Collider {
 public:
  PhysicsSetting<float> radius = 0.5f;
  PhysicsSetting<float> height = 2.f;
  PhysicsSetting<int> direction = 1;  // 0 X, 1 Y, 2 Z
  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = kKind;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
  }
  static void describe(TypeBuilder<Self>& t) {
    t.about(kKind == ColliderShape::Kind::Capsule ? "A capsule collider: a cylinder with a half-ball on each end."
                                                  : "A cylinder collider.");
    describeCommon(t);
    t.template field<PhysicsSetting<float>>("radius", &Self::radius).about("radius", "m").range(0, 10000)
        .template field<PhysicsSetting<float>>("height", &Self::height).about("length end to end", "m").range(0, 10000)
        .template field<PhysicsSetting<int>>("direction", &Self::direction).about("axis: 0 X, 1 Y, 2 Z").range(0, 2);
  }
};

}  // namespace ly
