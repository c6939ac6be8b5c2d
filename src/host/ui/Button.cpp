/*
 * Merges the pointers on a button into one press and one release. holders_ has the ids of the
 * pointers holding it: going from empty to one id fires onPress, and going back to empty fires
 * onRelease. Between the two showHeld tints the image, keeping the colour to return to in
 * normalColor_.
 */
#include "host/ui/Button.h"

#include "host/ui/Image.h"
#include "host/ui/UiEventFields.h"

namespace ly {

void Button::describe(TypeBuilder<Button>& t) {
  t.about("An on-screen button with separate press and release events; several can be held at once.");
  t.field("onPress", &Button::onPress).about("handlers called when a pointer goes down on it")
      .field("onRelease", &Button::onRelease).about("handlers called when that pointer lets go")
      .field("interactable", &Button::interactable).about("it takes pointers")
      .field("pressedColor", &Button::pressedColor).about("the image's colour while held");
}

void Button::onPointerDown(const PointerEvent& e) {
  // interactable is tested before the insert, so a pointer refused here is not a holder and its
  // release is ignored too. A second pointer is recorded but fires nothing.
  if (!interactable || !holders_.insert(e.pointerId).second || holders_.size() > 1) return;
  showHeld(true);
  onPress.fire();
}

void Button::onPointerUp(const PointerEvent& e) {
  if (!holders_.erase(e.pointerId) || !holders_.empty()) return;
  showHeld(false);
  onRelease.fire();
}

// A button hidden while held lets go, so no hold flag stays set behind a closed panel.
void Button::onActiveChanged(bool active) {
  if (active || holders_.empty()) return;
  holders_.clear();
  showHeld(false);
  onRelease.fire();
}

Color Button::tint(Color c) const {
  // A channel of 255 changes nothing; 100 tinted by 200 gives 100 * 200 / 255 = 78.
  auto channel = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); };
  return {channel(c.r, pressedColor.r), channel(c.g, pressedColor.g), channel(c.b, pressedColor.b), channel(c.a, pressedColor.a)};
}

void Button::showHeld(bool held) {
  Image* image = getComponent<Image>();
  if (!image) return;
  if (held) {
    normalColor_ = image->color;
    image->color = tint(normalColor_);
  } else if (image->color == tint(normalColor_)) {
    // Restored only when nothing else has recoloured the image meanwhile.
    image->color = normalColor_;
  }
}

}  // namespace ly
