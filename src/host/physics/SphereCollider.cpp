/*
 * Registers the sphere's radius for description, after the fields it shares with the other
 * colliders.
 */
#include "host/physics/SphereCollider.h"

#include "host/core/Registry.h"
#include "host/physics/PhysicsFields.h"

namespace ly {

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
  t.about("A sphere collider.");
  describeCommon(t);
  t.field("radius", &SphereCollider::radius).about("radius", "m").range(0, 10000);
}

}  // namespace ly
