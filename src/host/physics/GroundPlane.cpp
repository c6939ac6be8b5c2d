/*
 * Declares the ground plane to the type builder, adding no fields to the shared collider ones.
 */
#include "host/physics/GroundPlane.h"

#include "host/core/Registry.h"
#include "host/physics/PhysicsFields.h"

namespace ly {

void GroundPlane::describe(TypeBuilder<GroundPlane>& t) {
  t.about("An endless ground plane through its node, facing up.");
  describeCommon(t);
}

}  // namespace ly
