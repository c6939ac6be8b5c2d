#include "shell/reklamx.h"

namespace ly {

void reklamx::describe(TypeBuilder<reklamx>& t) { describeHolder(t); }

}  // namespace ly
