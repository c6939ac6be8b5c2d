#pragma once
// The twin of MovePos as a component type of its own: a second sliding arm section with the
// same fields, buttons and behaviour.
#include "backhoe/MovePos.h"

namespace ly {

class moveposyeni final : public MovePos {
 public:
  static void describe(TypeBuilder<moveposyeni>& t);
};

}  // namespace ly
