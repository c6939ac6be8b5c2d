/*
 * Supplies only this type's own summary and leaves the rest of the description to the shared
 * describeHolder.
 */
#include "shell/ReklamInterstitial.h"

#include "host/core/Registry.h"

namespace ly {

void ReklamInterstitial::describe(TypeBuilder<ReklamInterstitial>& t) {
  t.about("A second interstitial holder: the same behaviour as reklamx.");
  describeHolder(t);
}

}  // namespace ly
