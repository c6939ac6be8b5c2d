/*
 * Declares the fixed joint to the type builder with just the shared joint fields.
 */
#include "host/physics/FixedJoint.h"

#include "host/core/Registry.h"

namespace ly {

void FixedJoint::describe(TypeBuilder<FixedJoint>& t) {
  t.about("A joint that holds two bodies rigidly together.");
  describeCommon(t);
}

}  // namespace ly
