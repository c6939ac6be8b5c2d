/*
 * Adds this type's summary, then leaves the remaining description to describeHolder.
 */
#include "shell/reklamx.h"

#include "host/core/Registry.h"

namespace ly {

void reklamx::describe(TypeBuilder<reklamx>& t) {
  t.about("The interstitial holder between levels: loads a full-screen advert and shows it on request.");
  describeHolder(t);
}

}  // namespace ly
