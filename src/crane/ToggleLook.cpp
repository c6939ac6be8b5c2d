/*
 * Keeps a label and a background in step with a two-state switch. Each call to show() stores the
 * state for on() and overwrites both the text and the colour, so repeating it with the same value
 * changes nothing.
 */
#include "crane/ToggleLook.h"

#include "host/core/Registry.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

namespace ly {

void ToggleLook::describe(TypeBuilder<ToggleLook>& t) {
  t.about("An on-screen switch's look for its two states: label text and background colour.");
  t.field("label", &ToggleLook::label).about("the label that names the state")
      .field("background", &ToggleLook::background).about("the switch's background")
      .field("onText", &ToggleLook::onText).about("the label while the switch is on")
      .field("offText", &ToggleLook::offText).about("the label while the switch is off")
      .field("onColor", &ToggleLook::onColor).about("the background while on")
      .field("offColor", &ToggleLook::offColor).about("the background while off")
      .field("on", &ToggleLook::on_).about("the state shown").runtime();
}

// Both references are followed without a null test, so label and background must be set before the
// first call.
void ToggleLook::show(bool on) {
  on_ = on;
  label->text = on ? onText : offText;
  background->color = on ? onColor : offColor;
}

}  // namespace ly
