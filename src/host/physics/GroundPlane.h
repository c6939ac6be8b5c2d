#pragma once
// A collider: an endless plane through its centre, facing the node's up; always static.
#include "host/core/Describe.h"
#include "host/physics/Collider.h"

namespace ly {

class GroundPlane : public Collider {
 public:
  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Plane;
    return s;
  }
  static void describe(TypeBuilder<GroundPlane>& t);
};

}  // namespace ly
