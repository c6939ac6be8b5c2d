#include "shell/banner.h"

namespace ly {

void banner::describe(TypeBuilder<banner>& t) { describeHolder(t); }

}  // namespace ly
