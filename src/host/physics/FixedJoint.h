#pragma once
// A joint that holds the two bodies in the pose they had relative to each other when it was made.
#include "host/core/Describe.h"
#include "host/physics/Joint.h"

namespace ly {

class FixedJoint : public Joint {
 public:
  static void describe(TypeBuilder<FixedJoint>& t);
};

}  // namespace ly
