/*
 * Holds the display settings in one process-wide state that the static accessors share.
 */
#include "host/render/Display.h"

namespace ly {

namespace {
struct DisplayState {
  bool fullscreen = false;
  int percent = Display::kMaxPercent;
};
DisplayState& state() {
  static DisplayState s;
  return s;
}
}  // namespace

bool Display::fullscreen() { return state().fullscreen; }
void Display::setFullscreen(bool on) { state().fullscreen = on; }
int Display::resolutionPercent() { return state().percent; }
void Display::setResolutionPercent(int percent) {
  // Out-of-range values move to the nearest limit, 30 to 50 and 120 to 100, but 73 stays: nothing
  // rounds to kPercentStep.
  state().percent = percent < kMinPercent ? kMinPercent : percent > kMaxPercent ? kMaxPercent : percent;
}

}  // namespace ly
