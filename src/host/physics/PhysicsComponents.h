#pragma once

namespace ly {
// Registers the rigid body, the colliders, the wheel, the joints and the constant force.
void registerPhysicsComponents();
}  // namespace ly
