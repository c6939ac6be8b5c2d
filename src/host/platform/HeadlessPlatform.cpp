#include "host/platform/HeadlessPlatform.h"

#include <cstdlib>

namespace ly {

void HeadlessPlatform::useNullAudio() { setenv("ALSOFT_DRIVERS", "null", 1); }

void HeadlessPlatform::frame() {
  world_.tick(dt_);
  world_.input().newFrame();
}

}  // namespace ly
