/*
 * Describes the moveposyeni component, leaving all but its summary text to describeSlide.
 */
#include "backhoe/moveposyeni.h"

#include "host/core/Registry.h"

namespace ly {

void moveposyeni::describe(TypeBuilder<moveposyeni>& t) {
  t.about("A second sliding arm section, the twin of MovePos: the same fields, buttons and behaviour.");
  describeSlide(t);
}

}  // namespace ly
