#include "host/ui/Switch.h"

namespace ly {

void Switch::describe(TypeBuilder<Switch>& t) {
  t.field("isOn", &Switch::isOn_)
      .field("onValueChanged", &Switch::onValueChanged)
      .field("interactable", &Switch::interactable)
      .field("onColor", &Switch::onColor)
      .field("offColor", &Switch::offColor)
      .field("knobColor", &Switch::knobColor)
      .handler("setOn", &Switch::setOn);
}

void Switch::setOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.fire(on);
}

void Switch::onPointerDown(const PointerEvent&) {
  if (interactable) setOn(!isOn_);
}

}  // namespace ly
