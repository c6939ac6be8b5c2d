#pragma once
// A collider: a capsule: `height` end to end including the two half-balls.
#include "host/physics/AxialCollider.h"

namespace ly {

class CapsuleCollider : public AxialCollider<CapsuleCollider, ColliderShape::Kind::Capsule> {};

}  // namespace ly
