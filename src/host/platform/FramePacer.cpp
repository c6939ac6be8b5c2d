#include "host/platform/FramePacer.h"

namespace ly {

FramePacer::FramePacer(double refreshHz) : interval_(1.0 / (refreshHz > 0.0 ? refreshHz : 60.0)) {}

double FramePacer::waitAfterFrame(double now) {
  // The first frame, one on time or a late one: the next starts at once. A tenth of an interval
  // early counts as on time, so a display a little faster than its stated rate, whose swap already
  // waits, is never held back a whole frame.
  if (nextStart_ < 0.0 || now >= nextStart_ - 0.1 * interval_) {
    nextStart_ = now + interval_;
    return 0.0;
  }
  double wait = nextStart_ - now;
  nextStart_ += interval_;
  return wait;
}

}  // namespace ly
