/*
 * Declares the box collider to the type builder: the shared collider fields first, then its size.
 */
#include "host/physics/BoxCollider.h"

#include "host/core/Registry.h"
#include "host/physics/PhysicsFields.h"

namespace ly {

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
  t.about("A box collider.");
  describeCommon(t);
  t.field("size", &BoxCollider::size).about("size of the box", "m");
}

}  // namespace ly
