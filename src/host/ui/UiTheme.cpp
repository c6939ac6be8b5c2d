/*
 * Writes shadow, bevel and rim into a copy of the given quad and appends that one quad, so a plate
 * stays a single entry in `out`.
 */
#include "host/ui/UiTheme.h"

#include <algorithm>

namespace ly {

const UiTheme& UiTheme::standard() {
  static const UiTheme theme;
  return theme;
}

void UiTheme::addPlate(std::vector<UiQuad>& out, UiQuad plate, UiPlate kind, float pixelsPerUnit) const {
  const float alpha = plate.color.w;
  if (alpha <= 0.f) {
    out.push_back(plate);  // an invisible hit area casts nothing
    return;
  }
  const bool raised = kind == UiPlate::Panel || kind == UiPlate::Button || kind == UiPlate::Knob;
  // At 2 pixels per unit a button's shadow drops 2.5 * 2 = 5 pixels and a panel's 10.
  if (raised) {
    const float panel = kind == UiPlate::Panel ? 2.f : 1.f;
    plate.shadowDrop = shadowDrop * pixelsPerUnit * panel;
    plate.shadowBlur = shadowBlur * pixelsPerUnit * panel;
    plate.shadowAlpha = (kind == UiPlate::Panel ? panelShadowAlpha : shadowAlpha) * alpha;
  }
  if (kind == UiPlate::PressedButton) plate.center.y -= pressDepth * pixelsPerUnit;
  plate.shade = kind == UiPlate::Panel ? panelBevel : raised ? bevel : -bevel;
  // At scale 0.5 the rim would be 0.625 pixels, so it is held at 1.
  plate.rimWidth = std::max(1.f, rimWidth * pixelsPerUnit);
  plate.rimColor = raised ? Vec4(1.f, 1.f, 1.f, rimLight) : Vec4(0.f, 0.f, 0.f, rimDark);
  out.push_back(plate);
}

}  // namespace ly
