#include "host/ui/AxisHold.h"

#include "host/core/World.h"

namespace ly {

void AxisHold::Hold() {
  holding_ = true;
  world().input().setVirtualAxis(axis, value);
}

void AxisHold::Release() {
  if (!holding_) return;
  holding_ = false;
  world().input().clearVirtualAxis(axis);
}

void AxisHold::onActiveChanged(bool active) {
  if (!active) Release();
}

void AxisHold::describe(TypeBuilder<AxisHold>& t) {
  t.field("axis", &AxisHold::axis)
      .field("value", &AxisHold::value)
      .handler("Hold", &AxisHold::Hold)
      .handler("Release", &AxisHold::Release);
}

}  // namespace ly
