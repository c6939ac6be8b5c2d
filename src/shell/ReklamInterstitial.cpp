#include "shell/ReklamInterstitial.h"

namespace ly {

void ReklamInterstitial::describe(TypeBuilder<ReklamInterstitial>& t) { describeHolder(t); }

}  // namespace ly
