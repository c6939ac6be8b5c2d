/*
 * Differs from banner only in its type and summary; describeHolder adds the rest.
 */
#include "shell/bannerx.h"

#include "host/core/Registry.h"

namespace ly {

void bannerx::describe(TypeBuilder<bannerx>& t) {
  t.about("A second banner holder, for screens that place two: the same behaviour as banner.");
  describeHolder(t);
}

}  // namespace ly
