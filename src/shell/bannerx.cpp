#include "shell/bannerx.h"

namespace ly {

void bannerx::describe(TypeBuilder<bannerx>& t) { describeHolder(t); }

}  // namespace ly
