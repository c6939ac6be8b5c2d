/*
 * Flips an on/off state on a press and tells the bound handlers. Presses and the bindable setOn
 * handler share one path, so the event fires only when the state really changes.
 */
#include "host/ui/Switch.h"

#include "host/ui/UiEventFields.h"

namespace ly {

void Switch::describe(TypeBuilder<Switch>& t) {
  t.about("An on/off switch with a value-changed event.");
  t.field("isOn", &Switch::isOn_).about("the switch is on")
      .field("onValueChanged", &Switch::onValueChanged).about("handlers called with the new value")
      .field("interactable", &Switch::interactable).about("it takes pointers")
      .field("onColor", &Switch::onColor).about("track colour when on")
      .field("offColor", &Switch::offColor).about("track colour when off")
      .field("knobColor", &Switch::knobColor).about("colour of the knob")
      .handler("setOn", &Switch::setOn).about("set the value, calling onValueChanged when it changes");
}

void Switch::setOn(bool on) {
  if (on == isOn_) return;
  // Stored before firing, so a handler that asks isOn() sees the new state, and one that sets the
  // same state again returns at once.
  isOn_ = on;
  onValueChanged.fire(on);
}

void Switch::onPointerDown(const PointerEvent&) {
  if (interactable) setOn(!isOn_);
}

}  // namespace ly
