/*
 * Gives this holder its own summary and lets the shared describeHolder complete the description.
 */
#include "shell/banner.h"

#include "host/core/Registry.h"

namespace ly {

void banner::describe(TypeBuilder<banner>& t) {
  t.about("The menu screens' banner holder: a banner of the build settings' unit at the top of the screen, shown once loaded.");
  describeHolder(t);
}

}  // namespace ly
