/*
 * Enters the UI component types, AxisHold among them, into the single shared registry, each under
 * a fixed name.
 */
#include "host/ui/UiComponents.h"

#include "host/core/Registry.h"
#include "host/ui/Animator.h"
#include "host/ui/AxisHold.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/PointerTrigger.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Slider.h"
#include "host/ui/Switch.h"
#include "host/ui/Text.h"

namespace ly {

void registerUiComponents() {
  Registry& r = Registry::instance();
  // The names are plain strings, separate from the class names, so renaming a class in C++ does
  // not change the name it is registered under.
  r.add<Canvas>("Canvas");
  r.add<RectTransform>("RectTransform");
  r.add<Image>("Image");
  r.add<Text>("Text");
  r.add<Button>("Button");
  r.add<Switch>("Switch");
  r.add<Slider>("Slider");
  r.add<PointerTrigger>("PointerTrigger");
  r.add<Animator>("Animator");
  r.add<AxisHold>("AxisHold");
}

}  // namespace ly
