/*
 * The world ticks before the input starts a new frame, so the tick sees input given beforehand.
 */
#include "host/platform/HeadlessPlatform.h"

#include <cstdlib>

namespace ly {

void HeadlessPlatform::useNullAudio() { setenv("ALSOFT_DRIVERS", "null", 1); }

void HeadlessPlatform::frame() { frame(dt_); }

void HeadlessPlatform::frame(float dt) {
  world_.tick(dt);
  world_.input().newFrame();
}

}  // namespace ly
