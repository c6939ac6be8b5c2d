#pragma once
// A collider: a round cylinder along one local axis.
#include "host/physics/AxialCollider.h"

namespace ly {

class CylinderCollider : public AxialCollider<CylinderCollider, ColliderShape::Kind::Cylinder> {};

}  // namespace ly
