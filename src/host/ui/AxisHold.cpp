/*
 * Turns a press and a release into a virtual axis held at a value, with holding_ recording whether
 * there is a hold to give back.
 */
#include "host/ui/AxisHold.h"

#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

void AxisHold::Hold() {
  holding_ = true;
  world().input().setVirtualAxis(axis, value);
}

void AxisHold::Release() {
  // Deactivation and destruction also end up here, and without this check they would clear an axis
  // this component is not holding.
  if (!holding_) return;
  holding_ = false;
  world().input().clearVirtualAxis(axis);
}

void AxisHold::onActiveChanged(bool active) {
  if (!active) Release();
}

void AxisHold::describe(TypeBuilder<AxisHold>& t) {
  t.about("Holds a virtual input axis at a value while the button bound to it is held.");
  t.field("axis", &AxisHold::axis).about("the axis held")
      .field("value", &AxisHold::value).about("its value while held").range(-1, 1)
      .handler("Hold", &AxisHold::Hold).about("press: hold the axis")
      .handler("Release", &AxisHold::Release).about("release: give the axis back");
}

}  // namespace ly
